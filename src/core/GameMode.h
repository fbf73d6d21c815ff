#pragma once
#include <cstdint>

namespace rf {

// The four ways to play (5 is the tutorial; 4 is not used).
enum class GameMode : int32_t { None = 0, Levels = 1, EpicLevels = 2, Custom = 3, Tutorial = 5 };

}  // namespace rf
