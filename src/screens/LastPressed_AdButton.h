#pragma once
// The rewarded-video button whose video is being watched.
#include <cstdint>

namespace rf {

enum class LastPressed_AdButton : int32_t { BonusGold = 0, BonusArmy = 1, EarnConsumableGameOver = 2 };

}  // namespace rf
