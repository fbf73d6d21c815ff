#pragma once
// The kinds of ranged weapon. The kind decides which projectile pool a launcher takes from, which
// muzzle effect it plays and what its reload shows again (see WeaponRanged).
#include <cstdint>

namespace rf {

enum class RangedWeaponType : int32_t {
    BOW = 0,
    CANNON = 1,
    CATAPULT = 2,
    GUN = 3,
    SENTINEL = 4,
    CROSSBOW = 5,
    BALLISTA = 6,
    SHURIKEN = 7,
    MACHINE_GUN = 8,
    FIRE_BALL = 9,
    HWACHA = 10,
    ORGAN_GUN = 11,
    JAVELLIN = 12,
};

}  // namespace rf
