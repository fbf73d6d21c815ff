#pragma once
// One unit of a level's red army: its type, where it stands (whole-number x ≥ 0 and z, y = 0),
// and its stat level 0-2. `armyGO` is the unit placed while authoring, and only then.
#include <cstdint>

#include "core/Army.h"
#include "core/Vector3.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace rf {

struct LevelsArmyValues {
    Ref<GameObject> armyGO;
    Army armyValue = Army::None;
    Vector3 position;
    int32_t statsLvL = 0;
};

}  // namespace rf
