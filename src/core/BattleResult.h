#pragma once
// How a battle ended, always told from the user's side: the user's army won, neither army has a
// unit left, or the user's army lost. 32-bit with fixed values.
#include <cstdint>

namespace rf {

enum class BattleResult : int32_t {
    Win = 0,
    Draw = 1,
    Defeat = 2,
};

}  // namespace rf
