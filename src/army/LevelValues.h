#pragma once
// One campaign or epic level: its red army, the blue army's gold budget and troop allowance, the
// battlefield design, whether it is a boss level, and its gem rewards. The two bonuses a rewarded
// video grants in the campaign are a fixed fifth of the budgets, with floors of 50 gold and 3
// troops; fractions are truncated toward zero.
#include <cstddef>
#include <cstdint>
#include <string>

#include "army/LevelSetUp.h"
#include "core/GameMode.h"
#include "core/LevelDesign.h"

namespace rf {

struct LevelValues {
    LevelSetUp levelSetUp;
    int32_t availableGold = 0;
    int32_t availableArmy = 0;
    LevelDesign design = LevelDesign::None;
    bool isBossLevel = false;
    int32_t bossReward = 0;              // gems for winning a campaign boss level
    int32_t epic_Reward_First_Time = 0;  // gems for the first win of an epic level
    int32_t epic_Reward = 0;             // gems for a later win of an epic level
    float percentBonusGold = 0.2f;
    float percentBonusArmy = 0.2f;

    int32_t BonusGoldValue() const;
    int32_t BonusArmyValue() const;
    // The budgets, with the bonus only in the campaign (`Levels`) and only when granted.
    int32_t AvailableGold(bool useBonusGold, GameMode tempMode) const;
    int32_t AvailableArmy(bool useBonusArmy, GameMode tempMode) const;
};

// The name the level list shows: "Level 10 - Boss", "Level 3", "Epic Level 2" (`index` from 0).
std::string LevelName(bool epic, std::size_t index, bool isBossLevel);

}  // namespace rf
