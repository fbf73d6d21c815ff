/*
 * Turns battle text into a checked LevelBattleFile and compares the blue army with a level's
 * budgets. Text without a "level" key goes straight to ParseBattleFile. Otherwise ReadLevel checks
 * that object, and the rest is handed to the same parser with an empty red army in its place.
 * Errors come back as one line that starts with the path of the field at fault. CheckLevelBudgets
 * is a separate step for a parsed file that names a level, because it also needs the roster's
 * prices.
 */
#include "tools/sim/LevelBattleFile.h"

#include "platform/JsonText.h"
#include <nlohmann/json.hpp>

#include "army/LevelsFile.h"
#include "army/Roster.h"

namespace rf::sim {

namespace {

using json = nlohmann::json;

// Modes other than EpicLevels, GameMode::None included, get the campaign list.
const std::vector<LevelValues>& ListOf(const LevelsContent& levels, GameMode mode) {
    return mode == GameMode::EpicLevels ? levels.epic : levels.campaign;
}

// Reads the "level" object; an empty text when it is well formed.
std::string ReadLevel(const json& v, const LevelsContent* levels, LevelChoice& out) {
    if (!v.is_object()) return "level: expected an object";
    // Unknown keys are refused first, so a misspelt bonus flag is reported instead of being
    // silently ignored.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "mode" && it.key() != "number" && it.key() != "bonusGold" && it.key() != "bonusArmy")
            return "level." + EscapedForMessage(it.key()) + ": unknown field";
    auto mode = v.find("mode");
    if (mode == v.end()) return "level.mode: missing field";
    if (!mode->is_string() || (*mode != "campaign" && *mode != "epic")) return "level.mode: expected \"campaign\" or \"epic\"";
    // `out` is filled while the checks run and may be half written on an error; the caller drops
    // it then.
    out.mode = *mode == "campaign" ? GameMode::Levels : GameMode::EpicLevels;
    const char* list = out.mode == GameMode::Levels ? "campaign" : "epic";
    auto number = v.find("number");
    if (number == v.end()) return "level.number: missing field";
    const int count = levels ? static_cast<int>(ListOf(*levels, out.mode).size()) : 0;
    const std::string range = std::string("the ") + list + " has levels 1-" + std::to_string(count);
    if (!number->is_number_integer()) return "level.number: expected a whole number; " + range;
    // Compared as 64 bits before narrowing: with a list of 20 levels, 21 is refused here and never
    // reaches the cast.
    const int64_t n = number->get<int64_t>();
    if (n < 1 || (levels && n > count)) return "level.number: " + range;
    out.number = static_cast<int>(n);
    // Both flags are optional and keep their default of false. The character at index 5 tells the
    // keys apart: 'G' in "bonusGold", 'A' in "bonusArmy".
    for (const char* key : {"bonusGold", "bonusArmy"}) {
        auto b = v.find(key);
        if (b == v.end()) continue;
        if (!b->is_boolean()) return std::string("level.") + key + ": expected true or false";
        // An epic level may still spell out a flag as false; only true is refused.
        if (out.mode != GameMode::Levels && b->get<bool>()) return std::string("level.") + key + ": bonuses are for campaign levels only";
        (key[5] == 'G' ? out.bonusGold : out.bonusArmy) = b->get<bool>();
    }
    return "";
}

}  // namespace

std::string LevelLabel(const LevelChoice& level) {
    return std::string(level.mode == GameMode::EpicLevels ? "epic" : "campaign") + " level " + std::to_string(level.number);
}

FileResult<LevelBattleFile> ParseLevelBattleFile(std::string_view text, const FieldLimits& limits,
                                                 const PlacementBoxFn& placementBox, const LevelsContent* levels) {
    LevelBattleFile out;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests for.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    const bool namesLevel = !doc.is_discarded() && doc.is_object() && doc.contains("level");
    if (!namesLevel) {
        // The usual form (its parser reports malformed text too).
        auto plain = ParseBattleFile(text, limits, placementBox);
        if (!plain.value) return {std::nullopt, plain.error};
        out.battle = std::move(*plain.value);
        return {out, ""};
    }
    if (doc.contains("red")) return {std::nullopt, "red, level: a file has exactly one of red and level"};
    if (std::string e = ReadLevel(doc["level"], levels, out.level); !e.empty()) return {std::nullopt, e};
    // Blue is checked as in any battle file: the level's army takes the place of red.
    doc.erase("level");
    // The empty array stands in for the field just erased, so the parser sees a file of the usual
    // form.
    doc["red"] = json::array();
    auto parsed = ParseBattleFile(doc.dump(), limits, placementBox);
    if (!parsed.value) return {std::nullopt, parsed.error};
    out.battle = std::move(*parsed.value);
    // Runs only for files that name a level; the usual form has returned above without this check.
    for (size_t i = 0; i < out.battle.blue.size(); ++i) {
        const PlacedUnit& u = out.battle.blue[i];
        if (IsFixedAtLevel2(u.troop) && u.level != 2)
            return {std::nullopt, "blue[" + std::to_string(i) + "].level: " + std::string(ArmyName(u.troop)) +
                                      " always stands at level 2 in a level"};
    }
    return {out, ""};
}

std::string CheckLevelBudgets(const LevelBattleFile& file, const LevelsContent& levels, const Roster& roster) {
    const auto& list = ListOf(levels, file.level.mode);
    // A number of 0, the default, becomes -1 and wraps to the largest size_t, so the range check
    // below catches it too.
    const size_t index = static_cast<size_t>(file.level.number - 1);
    if (index >= list.size()) return "level.number: the level does not exist";
    const LevelValues& l = list[index];
    const int64_t goldBudget = l.AvailableGold(file.level.bonusGold, file.level.mode);
    const int64_t troopBudget = l.AvailableArmy(file.level.bonusArmy, file.level.mode);
    int64_t gold = 0;
    // A unit the roster does not know adds no gold, but it still counts as a troop below.
    for (const PlacedUnit& u : file.battle.blue)
        if (const ArmyInspector* e = roster.Find(u.troop)) gold += e->price;
    const int64_t troops = static_cast<int64_t>(file.battle.blue.size());
    // Spending the exact budget is allowed: with 500 gold, an army of 500 passes and one of 501 is
    // refused.
    if (gold > goldBudget)
        return "blue: " + std::to_string(gold) + " gold is over the gold budget of " + std::to_string(goldBudget) + " of " +
               LevelLabel(file.level);
    if (troops > troopBudget)
        return "blue: " + std::to_string(troops) + " troops are over the troop allowance of " + std::to_string(troopBudget) + " of " +
               LevelLabel(file.level);
    return "";
}

}  // namespace rf::sim
