#pragma once
// The boss unlock table: one entry per boss in the shop's paging order, with the statuses kept
// in the preference store under each boss's identifier. A stored text other than "unlocked"
// means locked; nothing locks a boss again.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progress/PlayersSetUp.h"

namespace rf {

class Audio_Manager;
class Log;
class PreferenceStore;
class Ui_Manager;

enum class SortOrder : int32_t { Ascending = 0, Descending = 1 };

class Prefs_Players : public Behaviour<Prefs_Players> {
public:
    Ui_Manager* ui_Manager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    std::vector<PlayersSetUp> Players_SetUp;
    SortOrder sortOrder = SortOrder::Ascending;

    // Wires each entry and creates its key with the configured status if missing (the group
    // "players" of the creation rule).
    void PlayersSave_Creation(PreferenceStore& store, Log* log);
    // Applies the stored statuses to the entries; entries without a key keep theirs.
    void PlayersLoad_Status(const PreferenceStore& store);
    // Stores "unlocked" under `columnName` and flushes; anything but a boss identifier is refused.
    static bool UnLockPlayer(PreferenceStore& store, const std::string& columnName);
    // The entry of a boss identifier, or null.
    PlayersSetUp* Find(const std::string& columnName);

    // Reorders the table by price (an authoring tool): an exchange sort, as the order decides.
    void Sort();
    void SortAscending();
    void SortDescending();
};

}  // namespace rf
