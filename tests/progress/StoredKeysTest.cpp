/*
 * Checks how progress is stored: the keys a start creates, the values that damaged entries read
 * as, and the writes that reach the disk. StartUp creates the settings, account, saves and player
 * keys, then loads the boss statuses into the table. Creation fills gaps and resets values of the
 * wrong kind but leaves good ones alone, so it can run at each start. Where the disk matters, a
 * second PreferenceStore is opened on the same file, so that values come from there and not from
 * the first store's memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "progress/DateTime.h"
#include "progress/FirstSave_SetUp.h"
#include "progress/Prefs_Account.h"
#include "progress/Prefs_Players.h"
#include "progress/Prefs_Saves.h"
#include "progress/Prefs_Settings.h"
#include "progress/ProgressFixture.h"

using namespace rf;

namespace {

// Passed in as the current time so that the installation date has one exact expected text, with
// single digits padded: 2024-03-09T14:05:07.
const DateTime kNow{2024, 3, 9, 14, 5, 7};

// Returns a new table with identifiers and a price but no status loaded from a store. The
// identifiers double as store keys, and their order fixes the index a later test expects for
// Rhino.
std::vector<PlayersSetUp> Bosses() {
    std::vector<PlayersSetUp> list;
    for (const char* id : {"Spartan", "Sentinel", "SamuraiNEW", "FireDragonNEW", "Minigun", "Rhino", "Guardian", "Wolf"})
        list.emplace_back().columnName = id;
    for (PlayersSetUp& b : list) b.price = 500;
    return list;
}

// The creation steps of a main-scene start, on `store`.
void StartUp(PreferenceStore& store, Log& log, Prefs_Players& players) {
    Prefs_Settings::Settings_Creation(store, &log);
    Prefs_Account::Account_Creation(store, &log);
    Prefs_Saves::Saves_Creation(store, &log, kNow);
    players.PlayersSave_Creation(store, &log);
    // Comes last because it reads the status keys that PlayersSave_Creation has just made sure of.
    players.PlayersLoad_Status(store);
}

}  // namespace

TEST(StoredKeys, FirstStartOnAnEmptyFolderCreatesEveryKeyLogsEachGroupAndReachesTheDisk) {
    test::StoreFolder folder;
    Log log(false);
    {
        PreferenceStore store(folder.File(), &log);
        Prefs_Players players;
        players.Players_SetUp = Bosses();
        StartUp(store, log, players);
        // No explicit flush: creation flushed on its own.
    }
    PreferenceStore reread(folder.File(), &log);
    struct Want {
        const char* key;
        int value;
    } ints[] = {{"SoundSetUp", 1}, {"MusicSetUp", 1},    {"TutorialCanShow", 1}, {"LockedTopPanel", 0},      {"Consumables", 0},
                {"BestScore", 0},  {"LevelsCompleted", 0}, {"EpicLevelsCompleted", 0}, {"RunOnlyOnce", 1}, {"FacebookReward", 1},
                {"TwitterReward", 1}, {"DailyWinsMultiplayer", 0}, {"AccountCreated", 0}, {"Ranking", 1000}};
    for (const Want& w : ints) {
        EXPECT_TRUE(reread.HasKey(w.key)) << w.key;
        // No expected value is -99, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(reread.GetInt(w.key, -99), w.value) << w.key;
    }
    // Of the three dates, only the installation date takes the time passed in; the other two start
    // at fixed dates in the past.
    EXPECT_EQ(reread.GetString("DateInstallation"), "2024-03-09T14:05:07");
    EXPECT_EQ(reread.GetString("DailyReferenceTime"), "2000-01-01T00:00:00");
    EXPECT_EQ(reread.GetString("LastDayOpen"), "0001-01-01T00:00:00");
    for (const char* text : {"NickName", "UserName", "Password"}) {
        EXPECT_TRUE(reread.HasKey(text));
        EXPECT_EQ(reread.GetString(text, "x"), "");
    }
    for (const PlayersSetUp& b : Bosses()) EXPECT_EQ(reread.GetString(b.columnName), "locked");
    for (const char* group : {"settings", "saves", "account", "players"})
        EXPECT_TRUE(log.Contains(std::string("PreferenceStore ") + group + " Created")) << group;
}

TEST(StoredKeys, ALaterStartRecreatesOnlyTheMissingKeyAndResetsAWrongKindWithOneLine) {
    PreferenceStore store;
    Log log(false);
    Prefs_Players players;
    players.Players_SetUp = Bosses();
    StartUp(store, log, players);
    // Prepares the cases for the second start: one good value, one missing key, and two keys of
    // the wrong kind, text where a number belongs and a number where a status text belongs.
    store.SetInt("LevelsCompleted", 6);
    store.DeleteKey("MusicSetUp");
    store.SetString("Consumables", "lots");  // a damaged value of the wrong kind
    store.SetFloat("Spartan", 1.5f);
    // Drops the lines of the first start, so the two counted below come from the second start
    // alone.
    log.Clear();

    StartUp(store, log, players);
    EXPECT_EQ(store.GetInt("MusicSetUp", -1), 1);
    EXPECT_EQ(store.GetInt("LevelsCompleted"), 6);  // existing values are left alone
    EXPECT_EQ(store.GetInt("Consumables", -1), 0);
    EXPECT_EQ(store.GetString("Spartan"), "locked");
    ASSERT_EQ(log.Lines().size(), 2u);  // one line per reset key, none for the recreated one
    EXPECT_TRUE(log.Contains("Consumables"));
    EXPECT_TRUE(log.Contains("Spartan"));
    // The group lines of the first start must not come back when a group only has a key repaired.
    EXPECT_FALSE(log.Contains("Created"));
}

TEST(StoredKeys, DamagedAndBoundaryValuesReadSafely) {
    PreferenceStore s;
    s.SetInt("SoundSetUp", 2);
    EXPECT_FALSE(Prefs_Settings::LoadSoundSetUp(s));  // only exactly 1 is true
    // A counter cannot be negative, so -4 is read as 0.
    s.SetInt("LevelsCompleted", -4);
    EXPECT_EQ(Prefs_Saves::LoadLevelsCompleted(s), 0);
    // Text that is not a date falls back to the minimum date, as does a well-formed text that
    // names an impossible day.
    s.SetString("LastDayOpen", "March 9th");
    EXPECT_EQ(Prefs_Saves::LoadLastDayOpen(s), DateTime::MinValue());
    s.SetString("LastDayOpen", "2023-02-29T00:00:00");  // no such day
    EXPECT_EQ(Prefs_Saves::LoadLastDayOpen(s), DateTime::MinValue());
    // 2024 is a leap year, so 29 February is accepted here and makes the round trip, while the
    // same day in 2023 was refused above.
    Prefs_Saves::SaveLastDayOpen(s, {2024, 2, 29, 23, 59, 58});
    EXPECT_EQ(s.GetString("LastDayOpen"), "2024-02-29T23:59:58");
    EXPECT_EQ(Prefs_Saves::LoadLastDayOpen(s), (DateTime{2024, 2, 29, 23, 59, 58}));
}

TEST(StoredKeys, CountersOnlyRise) {
    PreferenceStore s;
    s.SetInt("LevelsCompleted", 5);
    // Saving 3 over a stored 5 changes nothing, while saving 3 over a stored 2 raises it, so the
    // save compares with the stored value before it writes.
    Prefs_Saves::SaveLevelsCompleted(s, 3);
    EXPECT_EQ(Prefs_Saves::LoadLevelsCompleted(s), 5);
    s.SetInt("LevelsCompleted", 2);
    Prefs_Saves::SaveLevelsCompleted(s, 3);
    EXPECT_EQ(Prefs_Saves::LoadLevelsCompleted(s), 3);
    s.SetInt("BestScore", 10);
    // The result tells whether a new best was stored: equalling 10 does not count, 11 does.
    EXPECT_FALSE(Prefs_Saves::SaveBestScore(s, 10));
    EXPECT_TRUE(Prefs_Saves::SaveBestScore(s, 11));
    EXPECT_EQ(Prefs_Saves::LoadBestScore(s), 11);
}

TEST(StoredKeys, EverySaveReachesTheDiskWithoutAnotherFlush) {
    test::StoreFolder folder;
    {
        PreferenceStore s(folder.File());
        // Makes one save through each of the four preference classes, so each one's own way of
        // writing is covered.
        Prefs_Settings::SaveMusicSetUp(s, false);
        Prefs_Saves::SaveEpicLevelsCompleted(s, 2);
        Prefs_Account::SaveNickName(s, "Ada");
        Prefs_Players::UnLockPlayer(s, "Wolf");
    }
    PreferenceStore reread(folder.File());
    // The default of -1 tells a saved false, stored as 0, from a key that never arrived.
    EXPECT_EQ(reread.GetInt("MusicSetUp", -1), 0);
    EXPECT_EQ(reread.GetInt("EpicLevelsCompleted"), 2);
    EXPECT_EQ(reread.GetString("NickName"), "Ada");
    EXPECT_EQ(reread.GetString("Wolf"), "unlocked");
}

TEST(StoredKeys, BossStatusesAreAppliedAndOnlyBossIdentifiersUnlock) {
    PreferenceStore s;
    Log log(false);
    Prefs_Players players;
    players.Players_SetUp = Bosses();
    StartUp(s, log, players);
    // Names are matched exactly, including case: "spartan" is refused although "Spartan" is a
    // boss.
    EXPECT_FALSE(Prefs_Players::UnLockPlayer(s, "Archer"));
    EXPECT_FALSE(Prefs_Players::UnLockPlayer(s, "spartan"));
    // A refused name must not leave a key behind, so the default comes back.
    EXPECT_EQ(s.GetString("Archer", "none"), "none");
    EXPECT_TRUE(Prefs_Players::UnLockPlayer(s, "Rhino"));
    s.SetString("Wolf", "UNLOCKED");  // anything but "unlocked" is locked
    // UnLockPlayer is static and is given only the store, so the table does not change with it. A
    // new table is loaded to see what is stored.
    players.Players_SetUp = Bosses();
    players.PlayersLoad_Status(s);
    const PlayersSetUp* rhino = players.Find("Rhino");
    ASSERT_NE(rhino, nullptr);
    EXPECT_TRUE(rhino->IsUnlocked());
    EXPECT_TRUE(rhino->toggleInteractable);
    EXPECT_FALSE(rhino->lockPanelActive);
    // Bosses() does not set index, so it has to be filled in from the position in the table: Rhino
    // is sixth, which gives 5 counting from 0.
    EXPECT_EQ(rhino->index, 5);
    EXPECT_FALSE(players.Find("Wolf")->IsUnlocked());
    EXPECT_FALSE(players.Find("Wolf")->toggleInteractable);
}

TEST(StoredKeys, TheSceneComponentCreatesKeysWhenItStarts) {
    test::ProgressWorld pw;
    pw.world->RegisterScene("MainScene", {[](World& w) {
        auto& players = w.CreateObject("Prefs_Players").AddComponent<Prefs_Players>();
        players.Players_SetUp = Bosses();
        auto& first = w.CreateObject("FirstSave_SetUp").AddComponent<FirstSave_SetUp>();
        // The table and the time must be in place before the first StepFrame, because the
        // component creates the keys when it starts.
        first.prefs_Players = &players;
        first.now = kNow;
    }});
    pw.world->LoadScene("MainScene");
    pw.world->StepFrame();
    EXPECT_EQ(pw.store->GetString("DateInstallation"), "2024-03-09T14:05:07");
    EXPECT_EQ(pw.store->GetString("Guardian"), "locked");
}

TEST(StoredKeys, ADamagedFileIsKeptAsideAndTheGameStartsAsAFreshInstall) {
    test::StoreFolder folder;
    {
        // The text stops in the middle of an object. Its 7 must not be rescued: LevelsCompleted is
        // expected to be 0 afterwards. The temporary stream closes at the end of this statement,
        // so the file is complete on disk before the store opens it.
        std::ofstream(folder.File()) << "{\"version\": 1, \"values\": {\"LevelsCompleted\": {\"int\": 7";
    }
    Log log(false);
    PreferenceStore store(folder.File(), &log);
    Prefs_Players players;
    players.Players_SetUp = Bosses();
    StartUp(store, log, players);
    EXPECT_EQ(store.GetInt("LevelsCompleted", -1), 0);
    EXPECT_EQ(store.GetInt("RunOnlyOnce"), 1);  // the gift is due again
    EXPECT_TRUE(std::filesystem::exists(folder.File().string() + ".damaged"));
    // Counts the lines because Contains would not notice a report that was repeated.
    int damagedLines = 0;
    for (const std::string& line : log.Lines()) damagedLines += line.find("damaged file") != std::string::npos ? 1 : 0;
    EXPECT_EQ(damagedLines, 1);
    PreferenceStore reread(folder.File());
    EXPECT_TRUE(reread.HasKey("Ranking"));  // the fresh keys reached a new file
}
