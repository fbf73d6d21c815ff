#pragma once
// The field a headless battle is fought on.
#include <string>

#include "core/LevelDesign.h"
#include "tools/sim/LevelBattleFile.h"

namespace rf {
struct LevelsContent;
}

namespace rf::sim {

// `option` (--environment, empty when not given), else the file's "environment", else the design
// of the level the file names, else Forest. `file` may be null (balance and profile runs).
LevelDesign ChooseBattleDesign(const std::string& option, const LevelBattleFile* file, const LevelsContent& levels);

}  // namespace rf::sim
