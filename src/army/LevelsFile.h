#pragma once
// The campaign and the epic levels, data/levels.json:
//   {"about"?: text, "unlockEpicLevelsIndex": N, "campaign": [L...], "epic": [L...]}
// where each L is {"availableGold", "availableArmy", "design", "isBossLevel", "bossReward",
// "epic_Reward_First_Time", "epic_Reward", "red": [{"troop", "x", "z", "level"}...]}, every field
// required and no others allowed. The loader refuses an empty list, a budget ≤ 0, a design that
// is not a battlefield, an epic level that is not a boss level (it would stall epic progress), a
// reward that is not above 0 where its list pays it or not 0 elsewhere, a red unit outside the
// roster, with a level outside 0-2, off the whole-number spots x 0-69, |z| ≤ 49, or overlapping
// another's placement box, a level without red units, and an `unlockEpicLevelsIndex` beyond the
// campaign. Errors name file, position and field: `levels.json: campaign[3].red[2].troop: ...`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "army/LevelValues.h"
#include "army/PlacementBox.h"
#include "core/Army.h"
#include "core/Bounds.h"

#include <nlohmann/json_fwd.hpp>

namespace rf {

struct LevelsContent {
    std::string about;
    int32_t unlockEpicLevelsIndex = 0;
    std::vector<LevelValues> campaign;
    std::vector<LevelValues> epic;
};

struct LevelsLoadResult {
    LevelsContent levels;
    std::string error;  // one line; empty on success
    bool ok() const { return error.empty(); }
};

// The world-aligned placement box of a red unit of `troop` standing at (x, 0, z); without one the
// overlap rule is not checked.
using RedBoxFn = std::function<Bounds(Army troop, float x, float z)>;

LevelsLoadResult ParseLevels(std::string_view text, const std::string& source, const RedBoxFn& box);
LevelsLoadResult LoadLevels(const std::filesystem::path& file, const RedBoxFn& box);
class JsonFields;
// One campaign level object `l` at path `at` under the rules above (for files that hold a single
// level, such as the tutorial's); problems go to `f`.
void ReadCampaignLevel(JsonFields& f, const nlohmann::json& l, const std::string& at, LevelValues& level, const RedBoxFn& box);

// The game's level file, levels.json in the content folder.
std::filesystem::path DefaultLevelsFile();

}  // namespace rf
