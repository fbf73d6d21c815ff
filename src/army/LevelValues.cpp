/*
 * Works out a level's gold and troop budgets with the optional campaign bonus, and composes level
 * names.
 */
#include "army/LevelValues.h"

#include <algorithm>

namespace rf {

// 1000 gold gives 200; 100 gives 20, which the floor lifts to 50.
int32_t LevelValues::BonusGoldValue() const { return std::max(50, static_cast<int32_t>(percentBonusGold * static_cast<float>(availableGold))); }
int32_t LevelValues::BonusArmyValue() const { return std::max(3, static_cast<int32_t>(percentBonusArmy * static_cast<float>(availableArmy))); }

int32_t LevelValues::AvailableGold(bool useBonusGold, GameMode tempMode) const {
    return availableGold + (tempMode == GameMode::Levels && useBonusGold ? BonusGoldValue() : 0);
}

int32_t LevelValues::AvailableArmy(bool useBonusArmy, GameMode tempMode) const {
    return availableArmy + (tempMode == GameMode::Levels && useBonusArmy ? BonusArmyValue() : 0);
}

std::string LevelName(bool epic, std::size_t index, bool isBossLevel) {
    const std::string number = std::to_string(index + 1);
    // The boss suffix belongs to the campaign branch, so an epic level goes without it whatever
    // isBossLevel says.
    return epic ? "Epic Level " + number : "Level " + number + (isBossLevel ? " - Boss" : "");
}

}  // namespace rf
