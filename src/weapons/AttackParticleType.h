#pragma once
// Which impact effect a melee weapon's owner may ask for when a blow lands.
#include <cstdint>

namespace rf {

enum class AttackParticleType : int32_t { NOTHING = 0, GIANT = 1 };

}  // namespace rf
