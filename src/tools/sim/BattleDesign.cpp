/*
 * Tries the sources of a battlefield design in order of precedence and returns the first that
 * yields one; an option that does not parse falls through to the next.
 */
#include "tools/sim/BattleDesign.h"

#include "army/LevelsFile.h"

namespace rf::sim {

LevelDesign ChooseBattleDesign(const std::string& option, const LevelBattleFile* file, const LevelsContent& levels) {
    if (!option.empty())
        if (std::optional<LevelDesign> d = ParseBattleEnvironment(option)) return *d;
    if (file && file->battle.environment) return *file->battle.environment;
    if (file && file->NamesLevel()) {
        const auto& list = file->level.mode == GameMode::EpicLevels ? levels.epic : levels.campaign;
        // Levels count from 1, so level 3 is list[2].
        const auto i = static_cast<size_t>(file->level.number - 1);
        if (file->level.number >= 1 && i < list.size() && list[i].design != LevelDesign::None) return list[i].design;
    }
    return LevelDesign::Forest;
}

}  // namespace rf::sim
