#pragma once
// A unit's attack dispatcher. Today it carries only the data others read: the push given to
// units it kills, the damage of its weapons (set from the troop's stats), how many enemies one
// swing may hit, and its first ranged weapon, whose presence makes the unit a ranged one. Arming,
// firing and disarming the weapons come with the attack dispatch work.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class BotAttack : public Behaviour<BotAttack> {
public:
    float force = 5.0f;          // push given to units killed by this unit's weapons
    int32_t penetration = 1;     // enemies one melee swing may hit
    Ref<Component> weaponRanged;  // first ranged weapon, may be none
    float damage = 10.0f;        // damage of every weapon of the unit

    // The damage of every weapon of the unit.
    void InitDamage(float value) { damage = value; }
};

}  // namespace rf
