/*
 * Builds a small battle world in memory and checks how the army manager picks levels, works out
 * budgets, previews and spawns armies, merges restored progress and writes authored levels. Each
 * test constructs a LevelsFixture, which stores the progress count, registers a scene, loads it
 * and steps one frame. The test then calls the manager directly and reads back its public lists,
 * the preference store and the calls and sounds recorded by the UI and audio managers. Fixtures
 * share nothing with each other, so a table test builds a new one for each row where stored state
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "army/Roster.h"
#include "audio/Audio_Manager.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"
#include "units/BotInfo.h"

using namespace rf;

namespace {

// A level whose red army is `units` Men in a column at x = 10.
LevelValues MenLevel(int gold, int army, int units, bool boss = false) {
    LevelValues l;
    l.availableGold = gold;
    l.availableArmy = army;
    l.design = LevelDesign::Forest;
    l.isBossLevel = boss;
    for (int i = 0; i < units; ++i) {
        LevelsArmyValues v;
        v.armyValue = Army::Man;
        v.position = {10.0f, 0.0f, static_cast<float>(i * 3)};
        // Levels cycle 0, 1, 2 by position, so a two-unit army has levels 0 and 1. The preview
        // test relies on the second unit having level 1.
        v.statsLvL = i % 3;
        l.levelSetUp.ArmySetUp.push_back(v);
    }
    return l;
}

// An army manager in the main scene with Man and Archer templates (1 x 2 x 1 placement boxes),
// `campaign` levels of 2 Men each and `epic` boss levels, over an in-memory store.
struct LevelsFixture {
    // Members are destroyed in reverse order, so the world goes before the roster and the store
    // that it and its objects point to. Keep the world declared after both.
    PreferenceStore store;
    Roster roster;
    World world;
    Level_Manager* lm = nullptr;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;

    explicit LevelsFixture(int campaign = 30, int epic = 10, int storedLevels = 0, const std::string& scene = "MainScene") {
        world.log().SetEchoToStderr(false);
        world.SetPreferences(&store);
        // Written before the scene loads, so the manager finds the count however early it reads
        // it.
        store.SetInt("LevelsCompleted", storedLevels);
        for (Army a : {Army::Man, Army::Archer}) {
            GameObject& tpl = world.CreateTemplate(std::string(ArmyName(a)));
            world.CreateTemplate("BoxCenter", &tpl.transform()).transform().SetLocalScale({1, 2, 1});
            roster.Get(a).GO = &tpl;
        }
        // The callback captures this and fills lm, ui and audio when LoadScene runs it, so the
        // three pointers are null until then.
        world.RegisterScene(scene, {[this, campaign, epic](World& w) {
            audio = &w.CreateObject("Audio_Manager").AddComponent<Audio_Manager>();
            ui = &w.CreateObject("Ui_Manager").AddComponent<Ui_Manager>();
            lm = &w.CreateObject("Level_Manager").AddComponent<Level_Manager>();
            lm->roster = &roster;
            lm->ui_Manager = ui;
            lm->audio_Manager = audio;
            // Level i gets 100 * (i + 1) gold and 10 + i troops, and each tenth level is a boss:
            // index 9 is level 10, with 1000 gold and 19 troops.
            for (int i = 0; i < campaign; ++i) lm->LevelsValues.push_back(MenLevel(100 * (i + 1), 10 + i, 2, (i + 1) % 10 == 0));
            for (int i = 0; i < epic; ++i) lm->EpicLevelsValues.push_back(MenLevel(1000, 20, 3, true));
        }});
        world.LoadScene(scene);
        // The level lists are filled only after AddComponent returns, so start-up work that
        // depends on them needs this first frame. The last-played indexes checked in the start-up
        // test are in place once it has run.
        world.StepFrame();
    }
};

// Counts only copies that stand on the field, because a pool also keeps inactive copies for reuse.
int ActiveUnits(const Level_Manager& lm, Army a) {
    int n = 0;
    for (const auto& u : lm.Pool(a)) n += u->unitObject->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

// Fresh install, updates with more or fewer levels and damaged counts, with 30 levels.
TEST(Levels, TheLevelOfferedForEveryStoredCount) {
    struct Case {
        int stored;
        int offered;  // 0-based
        bool completed;
        bool lastOpen;
    } cases[] = {
        {0, 0, false, false},   // fresh install: level 1
        {4, 4, false, false},   // the first level not yet won
        {30, 29, true, true},   // every level won: the last one, all open
        {35, 29, true, true},   // a count beyond a shorter list is never sent back to level 1
        {-1, 0, false, false},  // a damaged count reads as 0
    };
    for (const Case& c : cases) {
        // The stored count is read from a new store and manager for each row, so no row sees the
        // progress of the one before.
        LevelsFixture fx(30, 10, c.stored);
        fx.lm->SetTargetLevel();
        EXPECT_EQ(fx.lm->levelIndex, c.offered) << c.stored;
        EXPECT_EQ(fx.lm->GameIsCompleted(), c.completed) << c.stored;
        EXPECT_TRUE(fx.lm->CanStartLevel(0));
        EXPECT_EQ(fx.lm->CanStartLevel(29), c.lastOpen) << c.stored;
        // Index 30 is one past the end of the list and stays refused even when the stored count is
        // 35.
        EXPECT_FALSE(fx.lm->CanStartLevel(30));
    }
}

TEST(Levels, WithEveryLevelWonTheLastPlayedOneIsOffered) {
    LevelsFixture fx(30, 10, 30);
    // Must come after the fixture is built, because start-up sets this index to the last level,
    // 29.
    fx.lm->lastPlayedLevelIndex = 12;
    fx.lm->SetTargetLevel();
    EXPECT_EQ(fx.lm->levelIndex, 12);
}

TEST(Levels, WinningRaisesTheCountOnlyAndPagingStaysInTheList) {
    LevelsFixture fx(30, 10, 7);
    // The argument is a count, not an index: winning index 3 means four levels won. As 7 is
    // already stored, the lower value must not replace it.
    fx.lm->RefreshLevelsCompleted(4);  // winning level 3 with 7 won
    EXPECT_EQ(fx.store.GetInt("LevelsCompleted"), 7);
    fx.lm->RefreshLevelsCompleted(8);
    EXPECT_EQ(fx.store.GetInt("LevelsCompleted"), 8);
    // The new count doubles as the index of the next level to play: with 8 won, index 8 is the
    // ninth level.
    EXPECT_EQ(fx.lm->levelIndex, 8);
    // Paging stops at both ends of the list and does not wrap round.
    fx.lm->levelIndex = 29;
    fx.lm->NextLevel();
    EXPECT_EQ(fx.lm->levelIndex, 29);
    fx.lm->levelIndex = 0;
    fx.lm->PreviousLevel();
    EXPECT_EQ(fx.lm->levelIndex, 0);
}

// The expected bonuses are a fifth of the budget with a floor for each kind: 300 gold gives 60 and
// 20 troops give 4, while 100 gold would give 20 and is raised to 50, and 10 troops would give 2
// and are raised to 3.
TEST(Levels, TheBonusTable) {
    struct Case {
        int gold, army;
        GameMode mode;
        bool bonus;
        int availableGold, availableArmy, bonusGold, bonusArmy;
    } cases[] = {
        {300, 20, GameMode::Levels, true, 360, 24, 60, 4},
        {300, 20, GameMode::Levels, false, 300, 20, 60, 4},
        {100, 10, GameMode::Levels, true, 150, 13, 50, 3},  // the floors: 50 gold, 3 troops
        {1000, 10, GameMode::Levels, true, 1200, 13, 200, 3},
        {300, 20, GameMode::EpicLevels, true, 300, 20, 60, 4},  // epic budgets never have a bonus
    };
    for (const Case& c : cases) {
        LevelsFixture fx(1, 1);
        // A reference into the manager's own list, so the two writes below change the level that
        // the budget is computed from.
        LevelValues& l = c.mode == GameMode::Levels ? fx.lm->LevelsValues[0] : fx.lm->EpicLevelsValues[0];
        l.availableGold = c.gold;
        l.availableArmy = c.army;
        fx.lm->gameMode = c.mode;
        // The bonus switches have to be set before the budget is fetched, since that call adds the
        // bonus to the available and maximum values.
        fx.lm->SetBonusGold(c.bonus);
        fx.lm->SetBonusArmy(c.bonus);
        c.mode == GameMode::Levels ? fx.lm->GetAvailableValues() : fx.lm->GetAvailableValuesEpic();
        EXPECT_EQ(fx.lm->availableGold, c.availableGold) << c.gold;
        EXPECT_EQ(fx.lm->maxGold, c.availableGold) << c.gold;
        EXPECT_EQ(fx.lm->availableArmy, c.availableArmy) << c.gold;
        EXPECT_EQ(fx.lm->maxArmy, c.availableArmy) << c.gold;
        // The bonus amounts are filled in even when no bonus is applied, as in the rows with the
        // bonus off and in epic mode.
        EXPECT_EQ(fx.lm->bonusGoldValue, c.bonusGold) << c.gold;
        EXPECT_EQ(fx.lm->bonusArmyValue, c.bonusArmy) << c.gold;
    }
}

TEST(Levels, ThePreviewShowsTheLevelOnceAndTheBattleHoldsBluePlusTheLevel) {
    LevelsFixture fx(30, 10, 0);
    fx.lm->gameMode = GameMode::Levels;
    fx.lm->GetAvailableValues();
    fx.lm->GetAvailableValues();  // again: the preview is replaced, not added to
    EXPECT_EQ(fx.lm->PlaceLevelArmyValues.size(), 2u);
    EXPECT_EQ(ActiveUnits(*fx.lm, Army::Man), 2);
    EXPECT_TRUE(fx.lm->EnemyBotValues.empty());
    EXPECT_EQ(fx.ui->calls.back().name, "CheckCanOpenLockPanel");

    fx.lm->PlaceUnit(Army::Archer, 0, true, -10, 0, false);
    fx.lm->PlaceUnit(Army::Man, 0, true, -10, 4, false);
    // The preview still occupies the first two Man copies, so blue's Man stands on another one.
    // ResetLevelsArmy has to release the preview before SpawnLevelsArmy, or red could not take
    // those first copies again.
    fx.lm->ResetBotList();
    fx.lm->ResetLevelsArmy();
    fx.lm->SpawnPlayerArmy();
    fx.lm->SpawnLevelsArmy();
    // Blue's Archer and Man plus the level's two Men.
    EXPECT_EQ(fx.lm->bots.size(), 4u);
    EXPECT_TRUE(fx.lm->PlayerBotValues.empty());
    EXPECT_TRUE(fx.lm->PlaceLevelArmyValues.empty());
    // Red takes the first copies of its pool, at the level's spots and levels, facing blue.
    BotInfo* red = fx.lm->Pool(Army::Man)[0].get();
    EXPECT_FALSE(red->isPlayer);
    EXPECT_EQ(red->unitObject->transform().position().x, 10.0f);
    EXPECT_EQ(fx.lm->Pool(Army::Man)[1]->statsLvL, 1);
    EXPECT_EQ(fx.lm->ArmyUsedValues.size(), 2u);  // only blue is recorded for a retry
}

TEST(Levels, EpicProgressCountsFirstWinsOfBossLevels) {
    LevelsFixture fx(30, 3, 10);
    // The threshold equals the 10 campaign levels won, which is just enough to open the epic
    // levels. Raising it to 11 further down closes them again.
    fx.lm->unlockEpicLevelsIndex = 10;
    EXPECT_TRUE(fx.lm->EpicLevelsOpen());
    // Only the index equal to the epic count is a first win: 0 while none is won, then 1 after the
    // count rises to 1.
    EXPECT_TRUE(fx.lm->IsFirstEpicWin(0));
    EXPECT_FALSE(fx.lm->IsFirstEpicWin(1));
    EXPECT_TRUE(fx.lm->CanStartEpicLevel(0));
    EXPECT_FALSE(fx.lm->CanStartEpicLevel(1));
    fx.lm->RefreshEpicLevelsCompleted(1);
    EXPECT_FALSE(fx.lm->IsFirstEpicWin(0));
    EXPECT_TRUE(fx.lm->IsFirstEpicWin(1));
    EXPECT_EQ(fx.lm->epicLevelIndex, 1);
    fx.lm->unlockEpicLevelsIndex = 11;
    EXPECT_FALSE(fx.lm->EpicLevelsOpen());
    EXPECT_FALSE(fx.lm->CanStartEpicLevel(0));
}

// Numbers in names start at 1. The boss suffix goes to campaign levels flagged as bosses, here
// index 9, while epic levels go without it although the fixture flags them all as bosses.
TEST(Levels, NamesFollowTheNamingRule) {
    LevelsFixture fx(12, 3);
    fx.lm->SetLevelsNames();
    fx.lm->SetEpicLevelsNames();
    EXPECT_EQ(fx.lm->LevelsValues[0].levelSetUp.name, "Level 1");
    EXPECT_EQ(fx.lm->LevelsValues[9].levelSetUp.name, "Level 10 - Boss");
    EXPECT_EQ(fx.lm->EpicLevelsValues[2].levelSetUp.name, "Epic Level 3");
}

TEST(Levels, MergesOfRestoredProgressAcceptOnlyKnownKeysAndLevels) {
    LevelsFixture fx(1, 1);
    // A key must match exactly: SpartanBoss is accepted but Spartan is not, and for Archer it is
    // the other way round. Level 2 is accepted for Archer, while 3 and -1 are refused.
    struct Case {
        const char* key;
        int level;
        bool accepted;
    } cases[] = {{"Archer", 2, true}, {"SpartanBoss", 1, true}, {"Archer", 3, false}, {"Archer", -1, false},
                 {"Spartan", 1, false}, {"ArcherBoss", 1, false}, {"Consumables", 1, false}, {"None", 1, false}};
    for (const Case& c : cases) EXPECT_EQ(fx.lm->CloudSaveArmy(c.key, c.level), c.accepted) << c.key << " " << c.level;
    EXPECT_EQ(fx.store.GetInt("Archer"), 2);
    EXPECT_TRUE(fx.lm->CloudSaveArmy("Archer", 1));  // lower: accepted, nothing lowered
    EXPECT_EQ(fx.store.GetInt("Archer"), 2);
    EXPECT_FALSE(fx.store.HasKey("Consumables") && fx.store.GetInt("Consumables") == 1);
    EXPECT_TRUE(fx.lm->CloudSaveUnlockEpic("Wolf"));
    EXPECT_FALSE(fx.lm->CloudSaveUnlockEpic("Archer"));
    EXPECT_EQ(fx.store.GetString("Wolf"), "unlocked");
    // Archer already holds the number 2 from the merge above, so the key may exist; what must not
    // appear is the unlock text.
    EXPECT_FALSE(fx.store.HasKey("Archer") && fx.store.GetString("Archer") == "unlocked");
    EXPECT_TRUE(fx.world.log().Contains("CloudSaveUnlockEpic refused \"Archer\""));
}

TEST(Levels, AuthoringRoundsToWholeSpotsRefusesBlueAndTakenSpotsAndWritesTheArmy) {
    LevelsFixture fx(1, 1);
    fx.lm->CreateLevels = true;
    // Halves round to the even neighbour: 2.5 becomes 2, -1.5 becomes -2 and 3.5 becomes 4, while
    // 6.4 simply becomes 6.
    EXPECT_TRUE(fx.lm->CanPlaceLevelArmy(Army::Man, 2.5f, -1.5f, 1));
    EXPECT_TRUE(fx.lm->CanPlaceLevelArmy(Army::Archer, 3.5f, 6.4f, 0));
    // By the same rounding -0.5 would end up at 0, yet it is refused as blue.
    EXPECT_FALSE(fx.lm->CanPlaceLevelArmy(Army::Man, -0.5f, 0.0f, 0));  // the blue half
    // 2.2 and -2.3 round to 2 and -2, the spot the first Man holds.
    EXPECT_FALSE(fx.lm->CanPlaceLevelArmy(Army::Man, 2.2f, -2.3f, 0));  // the spot is taken
    ASSERT_EQ(fx.lm->LevelArmyValues.size(), 2u);
    EXPECT_EQ(fx.lm->LevelArmyValues[0].position.x, 2.0f);
    EXPECT_EQ(fx.lm->LevelArmyValues[0].position.z, -2.0f);
    EXPECT_EQ(fx.lm->LevelArmyValues[1].position.x, 4.0f);
    EXPECT_EQ(fx.lm->LevelArmyValues[1].position.z, 6.0f);
    // Comparing the whole list also shows that the two refusals played no sound.
    EXPECT_EQ(fx.audio->sounds, (std::vector<std::string>{"AddTroop", "AddTroop"}));

    fx.lm->RemoveLevelArmyUnit(nullptr);  // a miss answers with the failure sound
    EXPECT_EQ(fx.audio->sounds.back(), "FailAddTroop");
    // Fetched before the removal, which drops the list entry. The object itself is only
    // deactivated, so it can still be checked afterwards.
    GameObject* archer = fx.lm->LevelArmyValues[1].armyGO.Get();
    fx.lm->RemoveLevelArmyUnit(archer);
    EXPECT_EQ(fx.audio->sounds.back(), "RemoveTroop");
    EXPECT_FALSE(archer->activeSelf());
    EXPECT_EQ(fx.lm->LevelArmyValues.size(), 1u);
    EXPECT_FALSE(fx.lm->RemoveLevelArmyList("Nobody 9"));

    // The process id keeps test runs that happen at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("ragfield-level-" + std::to_string(::getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(fx.lm->CreateLevel(file.string(), error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Both sides are parsed, so spacing and key order do not matter. Only the Man is left, at its
    // rounded spot, because the Archer was removed.
    EXPECT_EQ(nlohmann::json::parse(text.str()),
              nlohmann::json::parse(R"({"red": [{"troop": "Man", "x": 2, "z": -2, "level": 1}]})"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    EXPECT_FALSE(fx.lm->CreateLevel("/nonexistent-folder/level.json", error));
    EXPECT_NE(error.find("/nonexistent-folder/level.json"), std::string::npos);
}

TEST(Levels, StartUpSetsTheLastLevelsAndShowsTheTutorialArmyOnlyInTheTutorial) {
    LevelsFixture main(30, 10);
    EXPECT_EQ(main.lm->lastPlayedLevelIndex, 29);
    EXPECT_EQ(main.lm->lastPlayedEpicLevelIndex, 9);
    EXPECT_TRUE(main.lm->PlaceLevelArmyValues.empty());
    EXPECT_EQ(main.lm->upgradePanels.size(), 29u);

    // The scene name alone puts the manager in tutorial mode; the levels are the same as in the
    // main scene.
    LevelsFixture tutorial(30, 10, 0, "TutorialScene");
    EXPECT_EQ(tutorial.lm->gameMode, GameMode::Tutorial);
    EXPECT_EQ(tutorial.lm->PlaceLevelArmyValues.size(), 2u);  // the first level's army, previewed
    tutorial.lm->ResetBotList();
    tutorial.lm->ResetLevelsArmy();
    tutorial.lm->SpawnTutorialArmy();
    // No blue unit was placed, so the battle holds just the two Men of the first level.
    EXPECT_EQ(tutorial.lm->bots.size(), 2u);

    LevelsFixture none(0, 0);  // no levels yet: nothing to show, no index out of range
    none.lm->SetTargetLevel();
    none.lm->GetAvailableValues();
    EXPECT_EQ(none.lm->levelIndex, 0);
    EXPECT_EQ(none.lm->CurrentLevel(), nullptr);
}
