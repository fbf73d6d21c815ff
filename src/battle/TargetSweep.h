#pragma once
// Keeps the nearest-enemy records fresh in battles too large for the all-pairs sweep. Each side's
// list is walked once per round of game time (kRound), both at the same pace, so that blue unit i
// of B and red unit j of R come round at the fractions i / B and j / R of every round; a unit
// whose target has died, or which has none, comes round in the next frame. A unit that comes
// round is given the nearest targetable enemy the grid of the other side finds, under the same
// rule as the all-pairs sweep: its record is re-measured and kept unless that enemy is more than
// 0.1 m nearer or the record's enemy is gone or dead.
//
// Each refresh reads only positions and states and writes only the refreshed unit's own record,
// so the order of the refreshes within a frame does not matter.
#include <cstdint>
#include <vector>

#include "battle/SideGrid.h"

namespace rf {

class BotInfo;

class TargetSweep {
public:
    // Game seconds in which every unit of both sides comes round once.
    static constexpr double kRound = 0.4;

    // Every unit at once, at game time `now`; the rounds count from there. Returns the distances
    // measured.
    uint64_t RefreshAll(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now);
    // The units that have come round since the last call, and those without a living target.
    uint64_t Step(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now);

private:
    // The units of `side` between the positions `from` and `to` of the endless walk over it.
    void MarkRange(const std::vector<BotInfo*>& side, int64_t from, int64_t to, std::vector<uint8_t>& due) const;
    // Position of the walk over a side of `count` units at game time `now`.
    int64_t WalkPosition(std::size_t count, double now) const;
    uint64_t Refresh(const std::vector<BotInfo*>& side, const std::vector<uint8_t>& due, const SideGrid& enemies);

    SideGrid blueGrid_, redGrid_;
    std::vector<uint8_t> blueDue_, redDue_;  // per side-list position: comes round this frame
    double start_ = 0.0;                     // game time the rounds count from
    double last_ = 0.0;                      // game time of the last step
};

}  // namespace rf
