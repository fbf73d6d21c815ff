#pragma once
// The four decorative fighters of the main menu.
#include <cstdint>

namespace rf {

enum class MenuCharacter : int32_t { SHIELD_MAN = 0, AXE_MAN = 1, MUSKETEER = 2, ARCHER = 3 };

}  // namespace rf
