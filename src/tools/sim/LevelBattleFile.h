#pragma once
// Battle files that name a level instead of a red army:
//   {"seed": 7, "level": {"mode": "campaign"|"epic", "number": N, "bonusGold"?, "bonusArmy"?}, "blue": [...]}
// A file has exactly one of "red" and "level". `number` counts from 1; the bonus flags are for
// the campaign only. Blue units follow the usual rules, and Giant, Guard and Hwacha stand at
// level 2 as the game places them.
#include <string>
#include <string_view>

#include "core/GameMode.h"
#include "tools/sim/BattleFile.h"

namespace rf {
struct LevelsContent;
class Roster;
}  // namespace rf

namespace rf::sim {

struct LevelChoice {
    GameMode mode = GameMode::None;  // Levels or EpicLevels; None: the file has a red army
    int number = 0;                  // 1-based
    bool bonusGold = false;
    bool bonusArmy = false;
};

struct LevelBattleFile {
    BattleFile battle;  // `red` is empty when the file names a level
    LevelChoice level;
    bool NamesLevel() const { return level.mode != GameMode::None; }
};

// Parses either form. `levels` checks the level's number when given.
FileResult<LevelBattleFile> ParseLevelBattleFile(std::string_view text, const FieldLimits& limits,
                                                 const PlacementBoxFn& placementBox, const LevelsContent* levels);
// The level's place in its list, as the messages say it: "campaign level 4", "epic level 2".
std::string LevelLabel(const LevelChoice& level);
// Blue's gold and unit count against the level's budgets (with the bonuses the file asks for),
// gold first; empty when within them.
std::string CheckLevelBudgets(const LevelBattleFile& file, const LevelsContent& levels, const Roster& roster);

}  // namespace rf::sim
