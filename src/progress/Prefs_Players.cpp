/*
 * Keeps the boss table in step with the store. PlayersSave_Creation must run before
 * PlayersLoad_Status at start, so that each entry has a key to load. UnLockPlayer writes the store
 * alone; an entry in memory keeps its status until it is loaded again or changed directly.
 */
#include "progress/Prefs_Players.h"

#include <optional>
#include <utility>

#include "core/Army.h"
#include "platform/PreferenceStore.h"
#include "progress/PrefsKeys.h"

namespace rf {

void Prefs_Players::PlayersSave_Creation(PreferenceStore& store, Log* log) {
    std::vector<PrefsKey> keys;
    for (PlayersSetUp& e : Players_SetUp) {
        e.InitValues(ui_Manager, audio_Manager);
        keys.push_back({e.columnName, PrefsKind::Text, 0, e.status});
    }
    prefs::CreateKeys(store, log, "players", keys);
}

void Prefs_Players::PlayersLoad_Status(const PreferenceStore& store) {
    for (size_t i = 0; i < Players_SetUp.size(); ++i) {
        PlayersSetUp& e = Players_SetUp[i];
        if (!store.HasKey(e.columnName)) continue;
        e.index = static_cast<int32_t>(i);
        // Any other text becomes "locked" in memory only; the store keeps what it held.
        e.status = store.GetString(e.columnName) == "unlocked" ? "unlocked" : "locked";
        if (e.IsUnlocked()) {
            e.ShowUnlocked();
        } else {
            e.toggleInteractable = false;
        }
    }
}

bool Prefs_Players::UnLockPlayer(PreferenceStore& store, const std::string& columnName) {
    const std::optional<Army> boss = ParseArmy(columnName);
    // Checked before writing, so an unknown name or a non-boss army never creates a stray key.
    if (!boss || !IsBoss(*boss)) return false;
    prefs::WriteText(store, columnName, "unlocked");
    return true;
}

// The pointer refers into the vector: adding or removing entries can invalidate it, and sorting
// can put another boss behind it.
PlayersSetUp* Prefs_Players::Find(const std::string& columnName) {
    for (PlayersSetUp& e : Players_SetUp)
        if (e.columnName == columnName) return &e;
    return nullptr;
}

void Prefs_Players::Sort() { sortOrder == SortOrder::Descending ? SortDescending() : SortAscending(); }

// Prices 30, 10, 20 become 10, 30, 20 after the first pass and 10, 20, 30 after the second.
// Entries of equal price may still change their relative order.
void Prefs_Players::SortAscending() {
    for (size_t i = 0; i < Players_SetUp.size(); ++i)
        for (size_t j = i + 1; j < Players_SetUp.size(); ++j)
            if (Players_SetUp[j].price < Players_SetUp[i].price) std::swap(Players_SetUp[i], Players_SetUp[j]);
}

void Prefs_Players::SortDescending() {
    for (size_t i = 0; i < Players_SetUp.size(); ++i)
        for (size_t j = i + 1; j < Players_SetUp.size(); ++j)
            if (Players_SetUp[j].price > Players_SetUp[i].price) std::swap(Players_SetUp[i], Players_SetUp[j]);
}

}  // namespace rf
