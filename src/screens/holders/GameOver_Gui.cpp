#include "screens/holders/GameOver_Gui.h"

#include <algorithm>

namespace rf {

void GameOver_Gui::SetRewardNumber(int32_t reward, int32_t rewardExtra) {
    finalReward = std::clamp(reward + rewardExtra, minReward, maxReward);
}

}  // namespace rf
