/*
 * Runs every creation step against the same store and log. The boss step creates its keys from the
 * configured statuses and then reads them back into the table, so a fresh install ends with those
 * defaults applied.
 */
#include "progress/FirstSave_SetUp.h"

#include "platform/World.h"
#include "progress/Prefs_Account.h"
#include "progress/Prefs_Players.h"
#include "progress/Prefs_Saves.h"
#include "progress/Prefs_Settings.h"

namespace rf {

void FirstSave_SetUp::Start() { CreateKeys(); }

void FirstSave_SetUp::CreateKeys() {
    PreferenceStore* store = world().preferences();
    if (!store) return;
    Log* log = &world().log();
    Prefs_Settings::Settings_Creation(*store, log);
    Prefs_Account::Account_Creation(*store, log);
    Prefs_Saves::Saves_Creation(*store, log, now);
    if (prefs_Players) {
        prefs_Players->PlayersSave_Creation(*store, log);
        prefs_Players->PlayersLoad_Status(*store);
    }
}

}  // namespace rf
