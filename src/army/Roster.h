#pragma once
// The troop roster: one ArmyInspector per troop type, the 37 of them in Army order (29 regular
// troops, then the 8 bosses), plus the set-up screen category of each type. Loaded from the
// roster file (data/roster.json); a file that is not complete and well formed is refused with a
// one-line message naming the file, the troop and the field. Loading never throws.
#include "army/ArmyInspector.h"
#include "army/TroopCategory.h"
#include "core/Army.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rf {

class PreferenceStore;
struct RosterLoadResult;

class Roster {
public:
    // Every type present with its `army` set, its value name as display name, zero base stats
    // and three 100 % levels; category melee (epic for bosses). Mostly for tests and tools.
    Roster();

    // Reads and checks a roster file. Messages start with the path as given.
    static RosterLoadResult Load(const std::filesystem::path& file);
    // Checks roster text; `source` names it in messages.
    static RosterLoadResult Parse(std::string_view text, std::string_view source);
    // The game's roster file, roster.json in the content folder.
    static std::filesystem::path DefaultFile();

    // The entry of a troop type; null for None and values outside the enumeration.
    ArmyInspector* Find(Army army);
    const ArmyInspector* Find(Army army) const;
    // The entry of a troop type; `army` must be one of the 37.
    ArmyInspector& Get(Army army);
    const ArmyInspector& Get(Army army) const;
    // The boss whose identifier ("Spartan" ... "Wolf", exact spelling) is `bossId`; else null.
    const ArmyInspector* FindBoss(std::string_view bossId) const;
    // All entries in Army order.
    std::span<ArmyInspector, kTroopCount> Entries() { return entries_; }
    std::span<const ArmyInspector, kTroopCount> Entries() const { return entries_; }
    // The set-up screen category that holds the type's toggle (Melee for None and unused values).
    TroopCategory CategoryOf(Army army) const;
    void SetCategory(Army army, TroopCategory category);

    // Binds `store` as the stat-level store of every entry (null unbinds).
    void BindPreferences(PreferenceStore* store);

private:
    std::array<ArmyInspector, kTroopCount> entries_;
    std::array<TroopCategory, kTroopCount> categories_{};
};

// A loaded roster, or the reason it was refused.
struct RosterLoadResult {
    std::optional<Roster> roster;
    std::string error;  // One line; empty when `roster` holds a value.

    bool ok() const { return roster.has_value(); }
};

}  // namespace rf
