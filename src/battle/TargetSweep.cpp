/*
 * Spreads nearest-enemy searches over frames by turning elapsed game time into a slice of each
 * side's list. A call rebuilds both grids, which also flags units lacking a living target, then
 * searches the opposite grid for the flagged units. RefreshAll must come first, since it sets the
 * clock that Step measures from.
 */
#include "battle/TargetSweep.h"

#include <cmath>

#include "battle/GameController.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf {

int64_t TargetSweep::WalkPosition(std::size_t count, double now) const {
    // Positions keep growing across rounds: with 100 units, 0.1 s after the start gives 25 and 0.5
    // s gives 125.
    return static_cast<int64_t>(std::floor(static_cast<double>(count) * (now - start_) / kRound));
}

void TargetSweep::MarkRange(const std::vector<BotInfo*>& side, int64_t from, int64_t to, std::vector<uint8_t>& due) const {
    const int64_t count = static_cast<int64_t>(side.size());
    if (count == 0 || to <= from) return;
    if (to - from >= count) {
        due.assign(side.size(), 1);
        return;
    }
    // The end is exclusive and the modulo wraps: 98 to 103 over 100 units marks 98, 99, 0, 1 and
    // 2.
    for (int64_t k = from; k < to; ++k) due[static_cast<std::size_t>(k % count)] = 1;
}

uint64_t TargetSweep::Refresh(const std::vector<BotInfo*>& side, const std::vector<uint8_t>& due, const SideGrid& enemies) {
    uint64_t evaluations = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (!due[i]) continue;
        BotInfo* unit = side[i];
        if (SideGrid::Skipped(unit)) continue;
        const SideGrid::Hit hit = enemies.Nearest(*unit, evaluations);
        if (hit.enemy == nullptr) continue;
        // Re-measuring first lets the 0.1 m comparison use the old target's current distance, not
        // a stale one.
        GameController::SetupClosestEnemies(*unit);
        GameController::CheckPutClosestTarget(*unit, *hit.enemy, hit.distance);
    }
    return evaluations;
}

uint64_t TargetSweep::RefreshAll(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now) {
    start_ = last_ = now;
    blueDue_.assign(blue.size(), 1);
    redDue_.assign(red.size(), 1);
    blueGrid_.Rebuild(blue, blueDue_);
    redGrid_.Rebuild(red, redDue_);
    return Refresh(blue, blueDue_, redGrid_) + Refresh(red, redDue_, blueGrid_);
}

uint64_t TargetSweep::Step(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now) {
    blueDue_.assign(blue.size(), 0);
    redDue_.assign(red.size(), 0);
    MarkRange(blue, WalkPosition(blue.size(), last_), WalkPosition(blue.size(), now), blueDue_);
    MarkRange(red, WalkPosition(red.size(), last_), WalkPosition(red.size(), now), redDue_);
    last_ = now;
    // Rebuilding also marks the units whose target has died.
    blueGrid_.Rebuild(blue, blueDue_);
    redGrid_.Rebuild(red, redDue_);
    return Refresh(blue, blueDue_, redGrid_) + Refresh(red, redDue_, blueGrid_);
}

}  // namespace rf
