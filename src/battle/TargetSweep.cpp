#include "battle/TargetSweep.h"

#include <cmath>

#include "battle/GameController.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf {

int64_t TargetSweep::WalkPosition(std::size_t count, double now) const {
    return static_cast<int64_t>(std::floor(static_cast<double>(count) * (now - start_) / kRound));
}

void TargetSweep::MarkRange(const std::vector<BotInfo*>& side, int64_t from, int64_t to, std::vector<uint8_t>& due) const {
    const int64_t count = static_cast<int64_t>(side.size());
    if (count == 0 || to <= from) return;
    if (to - from >= count) {
        due.assign(side.size(), 1);
        return;
    }
    for (int64_t k = from; k < to; ++k) due[static_cast<std::size_t>(k % count)] = 1;
}

bool TargetSweep::MarkTargetless(const std::vector<BotInfo*>& side, std::vector<uint8_t>& due) {
    bool any = false;
    for (std::size_t i = 0; i < side.size(); ++i) {
        const BotInfo* unit = side[i];
        if (SideGrid::Skipped(unit)) continue;
        const BotInfo* enemy = unit->closestEnemy ? unit->closestEnemy->enemy.Get() : nullptr;
        const BotMovement* m = enemy ? enemy->movement() : nullptr;
        if (m != nullptr && !m->isDead) continue;
        due[i] = 1;
        any = true;
    }
    return any;
}

uint64_t TargetSweep::Refresh(const std::vector<BotInfo*>& side, const std::vector<uint8_t>& due, const SideGrid& enemies) {
    uint64_t evaluations = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (!due[i]) continue;
        BotInfo* unit = side[i];
        if (SideGrid::Skipped(unit)) continue;
        const SideGrid::Hit hit = enemies.Nearest(*unit, evaluations);
        if (hit.enemy == nullptr) continue;
        GameController::SetupClosestEnemies(*unit);
        GameController::CheckPutClosestTarget(*unit, *hit.enemy, hit.distance);
    }
    return evaluations;
}

uint64_t TargetSweep::RefreshAll(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now) {
    start_ = last_ = now;
    blueDue_.assign(blue.size(), 1);
    redDue_.assign(red.size(), 1);
    blueGrid_.Rebuild(blue);
    redGrid_.Rebuild(red);
    return Refresh(blue, blueDue_, redGrid_) + Refresh(red, redDue_, blueGrid_);
}

uint64_t TargetSweep::Step(const std::vector<BotInfo*>& blue, const std::vector<BotInfo*>& red, double now) {
    blueDue_.assign(blue.size(), 0);
    redDue_.assign(red.size(), 0);
    const int64_t blueFrom = WalkPosition(blue.size(), last_), blueTo = WalkPosition(blue.size(), now);
    const int64_t redFrom = WalkPosition(red.size(), last_), redTo = WalkPosition(red.size(), now);
    last_ = now;
    MarkRange(blue, blueFrom, blueTo, blueDue_);
    MarkRange(red, redFrom, redTo, redDue_);
    const bool blueDue = MarkTargetless(blue, blueDue_) || blueTo > blueFrom;
    const bool redDue = MarkTargetless(red, redDue_) || redTo > redFrom;

    // The grid of a side is needed only for the other side's refreshes.
    uint64_t evaluations = 0;
    if (blueDue) {
        redGrid_.Rebuild(red);
        evaluations += Refresh(blue, blueDue_, redGrid_);
    }
    if (redDue) {
        blueGrid_.Rebuild(blue);
        evaluations += Refresh(red, redDue_, blueGrid_);
    }
    return evaluations;
}

}  // namespace rf
