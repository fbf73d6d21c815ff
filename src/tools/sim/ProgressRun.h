#pragma once
// The `progress` command: the game started on a preference store in a folder of the caller's,
// a script of progress steps, and one line with what is stored afterwards. Two runs on one
// folder show what survives a restart.
//
// Steps (a JSON list): {"won": "campaign"|"epic", "number": N} does to progress what a won
// battle does (the count, the first-win rule of epic levels, the level event) but pays no gems;
// {"lost": ...} sends the level event; {"gems": N} adds N ≥ 0; {"upgrade": "Archer"} clicks the
// type's upgrade button; {"buy": "Spartan"} buys the boss in the shop. A step on a level that is
// not open yet is refused.
#include <string>
#include <string_view>
#include <vector>

#include "progress/DateTime.h"

namespace rf {
class GameContent;
struct LevelsContent;
struct PlayersSetUp;
}  // namespace rf

namespace rf::sim {

struct ProgressRunResult {
    std::string line;   // the JSON line (empty on error)
    std::string error;  // one line naming the step and field
};

ProgressRunResult RunProgress(GameContent& content, const LevelsContent& levels, const std::vector<PlayersSetUp>& bosses,
                              const std::string& dataDir, const DateTime& now, std::string_view script,
                              const std::string& scriptSource);

}  // namespace rf::sim
