#pragma once
// Kinds of battle sound; each kind has its own voices in the battle sound limiter.
#include <cstdint>

namespace rf {

enum class AudioBattleType : int32_t {
    NOTHING = 0,
    SWORD = 1,
    ARROW = 2,
    CANNON = 3,
    CATAPULT = 4,
    MUSKET = 5,
    GIANT = 6,
    GENERIC = 7,
    BALLISTA = 8,
    EXPLOSION = 9,
    MACHINE_GUN = 10,
    FIRE_BALL = 11,
    FIRE_EXPLOSION = 12,
    HWACHA = 13,
};

// Number of values, NOTHING included: tables indexed by kind have this many entries.
inline constexpr int kAudioBattleTypeCount = 14;

}  // namespace rf
