#pragma once
// The background music tracks: menus, the fight, and the last stretch of a fight.
#include <cstdint>

namespace rf {

enum class BackgroundMusic : int32_t {
    MENU = 0,
    FIGHT = 1,
    FIGHT_END = 2,
};

}  // namespace rf
