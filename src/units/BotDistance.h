#pragma once
// A unit's nearest-enemy record: the unit that owns it (`player`, of either side despite the
// name), its nearest living enemy and the distance between them by the battle's distance measure.
// The largest float as distance means there is no living enemy. A record is replaced, never
// retargeted: a new enemy means a new record.
#include "core/MathUtil.h"
#include "platform/Ref.h"

namespace rf {

class BotInfo;

class BotDistance {
public:
    float distance = kFloatMax;
    Ref<BotInfo> enemy;
    Ref<BotInfo> player;

    // A record of `player` with no enemy yet.
    explicit BotDistance(BotInfo* player);
    BotDistance(BotInfo* player, BotInfo* enemy, float distance);

    // Re-measures `distance`: the largest float when the enemy is gone, has no movement or is
    // dead; otherwise the battle's distance measure between `player` and `enemy`.
    void CalculateDistance();
};

}  // namespace rf
