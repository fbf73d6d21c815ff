/*
 * Builds the JSON text of battle files by hand, which keeps the order of fields and the line
 * breaks fixed. Head opens the object, AppendSide adds a list of units, and the caller closes the
 * brace; commas are written by the piece before them, so the order of calls matters.
 */
#include "tools/sim/BattleFileText.h"

#include "platform/WholeFile.h"
#include "tools/sim/FloatText.h"

namespace rf::sim {

namespace {

// `last` leaves out the comma after the list, which JSON forbids before a closing brace. An empty
// side becomes `[]` on one line.
void AppendSide(std::string& s, const char* name, const std::vector<PlacedUnit>& units, bool last) {
    s += std::string("  \"") + name + "\": [";
    for (size_t i = 0; i < units.size(); ++i) {
        const PlacedUnit& u = units[i];
        s += i ? ",\n    " : "\n    ";
        s += "{\"troop\": \"" + std::string(ArmyName(u.troop)) + "\", \"x\": " + ShortestFloat(u.x) +
             ", \"z\": " + ShortestFloat(u.z) + ", \"level\": " + std::to_string(u.level) + "}";
    }
    s += units.empty() ? "]" : "\n  ]";
    s += last ? "\n" : ",\n";
}

// Ends in a comma with the object still open, so another field must follow.
std::string Head(const BattleFile& file) {
    std::string s = "{\n  \"seed\": " + std::to_string(file.seed) + ",\n";
    if (file.environment) s += "  \"environment\": \"" + std::string(LevelDesignName(*file.environment)) + "\",\n";
    return s;
}

}  // namespace

std::string BattleFileText(const BattleFile& file) {
    std::string s = Head(file);
    AppendSide(s, "blue", file.blue, false);
    AppendSide(s, "red", file.red, true);
    s += "}\n";
    return s;
}

// Units in `red` are not written when a level is named, and blue then becomes the last list.
std::string BattleFileText(const LevelBattleFile& file) {
    if (!file.NamesLevel()) return BattleFileText(file.battle);
    const LevelChoice& l = file.level;
    std::string s = Head(file.battle);
    s += std::string("  \"level\": {\"mode\": \"") + (l.mode == GameMode::EpicLevels ? "epic" : "campaign") +
         "\", \"number\": " + std::to_string(l.number);
    if (l.bonusGold) s += ", \"bonusGold\": true";
    if (l.bonusArmy) s += ", \"bonusArmy\": true";
    s += "},\n";
    AppendSide(s, "blue", file.battle.blue, true);
    s += "}\n";
    return s;
}

bool WriteBattleFile(const std::string& path, const BattleFile& file, std::string& error) {
    return WriteFileAtomically(path, BattleFileText(file), &error);
}

// Counts from 1 on each call, so gaps are filled: with battle-1 and battle-3 present it gives
// battle-2. Nothing is created, so the name stays free until a file is written.
std::filesystem::path NextBattlePath(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        std::filesystem::path p = folder / ("battle-" + std::to_string(n) + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

}  // namespace rf::sim
