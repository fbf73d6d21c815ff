#pragma once
// A level's red army, in spawning order, with the name the level list shows for it
// ("Level 10 - Boss", "Epic Level 3"; see Level_Manager::SetLevelsNames).
#include <string>
#include <vector>

#include "army/LevelsArmyValues.h"

namespace rf {

struct LevelSetUp {
    std::string name;
    std::vector<LevelsArmyValues> ArmySetUp;
};

}  // namespace rf
