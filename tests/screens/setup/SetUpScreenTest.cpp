// The set-up screen as the player meets it: the start checks, level navigation and the lock, the
// bonus videos, the budgets across level changes and the place/remove switch at start.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "screens/setup/SetUpFixture.h"
#include "tools/Constant.h"

using namespace rf;
using rf::test::SetUpFixture;

namespace {

// One row of the start-check table. Rows are filled by position, so the field order matters. The
// message both picks the branch, refused or started, and is the exact text expected.
struct StartCase {
    GameMode mode;
    int blue, red;       // units placed
    int completed;       // levels (or epic levels) won
    int index;           // level chosen before the start
    const char* message; // empty: the battle starts
    int indexAfter;
};

class StartChecks : public ::testing::TestWithParam<StartCase> {};

// Each row sets progress and the chosen level, places its units, runs the start check once and
// reads the outcome without advancing time, so a started battle shows only as a running routine.
TEST_P(StartChecks, RefusedStartsSayWhyAndLockedLevelsMoveToTheFirstOpenOne) {
    const StartCase& c = GetParam();
    // For an epic row the completed count goes into the EpicLevelsCompleted key below, while the
    // campaign count is fixed at 10.
    SetUpFixture fx(c.mode, c.mode == GameMode::EpicLevels ? 10 : c.completed);
    if (c.mode == GameMode::EpicLevels) {
        fx.store.SetInt("EpicLevelsCompleted", c.completed);
        fx.lm->epicLevelIndex = c.index;
    } else {
        fx.lm->levelIndex = c.index;
    }
    // Units stand 3 apart along the second coordinate, so two of one side never share a spot.
    for (int i = 0; i < c.blue; ++i) fx.lm->PlaceUnit(Army::Man, 0, true, -5.0f, i * 3.0f, false);
    for (int i = 0; i < c.red; ++i) fx.lm->PlaceUnit(Army::Man, 0, false, 5.0f, i * 3.0f, false);
    fx.setUp->startGame_Btn->onClick.AddListener([] {});  // the button is bound at start
    fx.ui->CheckCanStartGame();
    const bool started = fx.ui->IsRoutineRunning("StartGame_CR");
    if (*c.message) {
        EXPECT_FALSE(started);
        EXPECT_EQ(fx.ui->whichGuiIsOpen, WhichGuiIsOpen::Message_Gui);
        // The last OpenMessage call wins. If none was recorded the text stays empty and the
        // comparison fails.
        std::string shown;
        for (const auto& call : fx.ui->calls)
            if (call.name == "OpenMessage") shown = call.detail;
        EXPECT_EQ(shown, c.message);
    } else {
        EXPECT_TRUE(started);
        EXPECT_EQ(fx.ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
    }
    // The index is checked after accepted starts too: replaying level 0 with one win must leave it
    // at 0, not jump to 1.
    EXPECT_EQ(c.mode == GameMode::EpicLevels ? fx.lm->epicLevelIndex : fx.lm->levelIndex, c.indexAfter);
}

// Indices count from 0, so with one win index 1 is the first open level and index 3 falls back to
// it. The Levels and EpicLevels rows place no red unit, since the empty-red refusal belongs to
// Custom.
INSTANTIATE_TEST_SUITE_P(
    Table, StartChecks,
    ::testing::Values(StartCase{GameMode::Custom, 0, 0, 0, 0, "你需要先放置一些游戏单位!", 0},
                      StartCase{GameMode::Custom, 0, 2, 0, 0, "蓝队没有游戏单位!", 0},
                      StartCase{GameMode::Custom, 2, 0, 0, 0, "红队没有游戏单位!", 0},
                      StartCase{GameMode::Custom, 1, 1, 0, 0, "", 0},
                      StartCase{GameMode::Levels, 1, 0, 1, 3, "首胜之前所有关卡", 1},
                      StartCase{GameMode::Levels, 0, 0, 1, 1, "你需要先放置一些游戏单位!", 1},
                      StartCase{GameMode::Levels, 1, 0, 1, 0, "", 0},  // an earlier level may be replayed
                      StartCase{GameMode::EpicLevels, 1, 0, 0, 2, "首先赢得之前的所有史诗关卡", 0}));

TEST(SetUpScreen, TheBattleStartsAfterTheFadeAndTheFileNamesTheLevelSeedAndDesign) {
    SetUpFixture fx(GameMode::Levels, 1);
    fx.ui->SetSeed(77);
    fx.PlaceBlue(Army::Archer, -5.0f, 0.0f);
    fx.ui->CheckCanStartGame();
    // The two runs bracket the moment the file appears: absent at 0.45 s, present at 0.55 s.
    fx.Run(0.45f);
    EXPECT_FALSE(fx.ui->battleFile);  // the set-up screen is still fading
    fx.Run(0.1f);
    // Must stop the test on failure, because the file is dereferenced just below.
    ASSERT_TRUE(fx.ui->battleFile);
    EXPECT_FALSE(fx.setUp->thisCanvas->enabled());
    const sim::LevelBattleFile& f = *fx.ui->battleFile;
    EXPECT_EQ(f.battle.seed, 77u);
    EXPECT_EQ(f.level.mode, GameMode::Levels);
    // The file's number counts from 1, so index 1 is written as 2.
    EXPECT_EQ(f.level.number, 2);
    EXPECT_EQ(f.battle.environment, LevelDesign::Icy);
    ASSERT_EQ(f.battle.blue.size(), 1u);
    EXPECT_EQ(f.battle.blue[0].troop, Army::Archer);
    EXPECT_TRUE(f.battle.red.empty());
    // This brings the total to 1.0 s, by when the game screen has replaced the transition state.
    fx.Run(0.45f);
    EXPECT_EQ(fx.ui->whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
}

TEST(SetUpScreen, NextLevelShowsTheLockOnALevelNotOpenYetAndEarlierLevelsStayOpen) {
    SetUpFixture fx(GameMode::Levels, 1);
    ASSERT_EQ(fx.lm->levelIndex, 1);
    EXPECT_FALSE(fx.setUp->LockedPanel->activeSelf());
    fx.setUp->nextLevel_Btn->Press();
    EXPECT_EQ(fx.lm->levelIndex, 2);
    EXPECT_TRUE(fx.setUp->LockedPanel->activeSelf());
    EXPECT_EQ(fx.setUp->level_Txt->text, "关卡 3");
    EXPECT_EQ(fx.setUp->gold_Txt->text, "300");
    // Two presses go from index 2 past the open level 1 to the already won level 0.
    fx.setUp->previousLevel_Btn->Press();
    fx.setUp->previousLevel_Btn->Press();
    EXPECT_EQ(fx.lm->levelIndex, 0);
    EXPECT_FALSE(fx.setUp->LockedPanel->activeSelf());
    EXPECT_EQ(fx.setUp->levelDesign_Img->sprite, "icon/design/Icy");
    // A boss level's label is red, an ordinary one's white.
    for (int i = 0; i < 4; ++i) fx.setUp->nextLevel_Btn->Press();
    EXPECT_EQ(fx.setUp->level_Txt->text, "关卡 5");
    EXPECT_NE(fx.setUp->level_Txt->color, fx.gameOver->normal);
    EXPECT_EQ(fx.setUp->levelDesign_Img->sprite, "icon/design/Volcano");
}

TEST(SetUpScreen, BonusVideoGrowsTheCampaignBudgetOnceAndNeverAnEpicOne) {
    SetUpFixture fx(GameMode::Levels, 0);
    fx.PlaceBlue(Army::Man, -5.0f, 0.0f);
    fx.bonus->bonusGold_Btn->Press();  // the video counts as watched at once off the phone
    EXPECT_EQ(fx.Sounds("Reward"), 1);
    EXPECT_TRUE(fx.lm->GetBonusGold());
    EXPECT_EQ(fx.lm->availableGold, 100 + 50 - 10);  // the bonus's floor of 50, the Man charged once
    EXPECT_TRUE(fx.bonus->bonusGoldChecked->activeSelf());
    EXPECT_FALSE(fx.bonus->bonusGold_Btn->interactable);
    fx.bonus->bonusArmy_Btn->Press();
    // The placed Man takes one from the available count, 13 - 1 = 12, but not from the maximum.
    EXPECT_EQ(fx.lm->availableArmy, 10 + 3 - 1);
    EXPECT_EQ(fx.lm->maxArmy, 13);

    SetUpFixture epic(GameMode::EpicLevels, 10);
    const int gold = epic.lm->availableGold;
    // The reward is reported directly, with the last pressed button set by hand first, so the
    // refusal is tested without the epic screen's own button.
    epic.ui->Last_AdButton = LastPressed_AdButton::BonusGold;
    epic.ui->RewardedCompleted();
    EXPECT_FALSE(epic.lm->GetBonusGold());
    EXPECT_EQ(epic.lm->availableGold, gold);
}

TEST(SetUpScreen, ALevelChangeChargesThePlacedArmyOnceOrClearsItWhenItNoLongerFits) {
    SetUpFixture fx(GameMode::Levels, 5);
    fx.lm->levelIndex = 2;
    // The index was set directly, so the budget has to be reloaded before units are charged
    // against it.
    fx.lm->GetAvailableValues();
    for (int i = 0; i < 4; ++i) fx.PlaceBlue(Army::Archer, -5.0f, i * 3.0f);
    // An Archer costs 20, so four take 80 and leave 220.
    ASSERT_EQ(fx.lm->availableGold, 300 - 80);
    // The first level not yet won, twice: the army is charged once, not once per refresh.
    fx.ui->PlayFirstIncompleteLevel();
    fx.ui->PlayFirstIncompleteLevel();
    EXPECT_EQ(fx.lm->levelIndex, 5);
    EXPECT_EQ(fx.lm->CountActiveArmyPlayer(), 4);
    EXPECT_EQ(fx.lm->availableGold, 600 - 80);
    EXPECT_EQ(fx.lm->availableArmy, 15 - 4);
    // Down to level 1 (100 gold): 80 gold of archers still fit …
    for (int i = 0; i < 5; ++i) fx.ui->PreviousLevelSetUp();
    EXPECT_EQ(fx.lm->availableGold, 100 - 80);
    // … but six do not: the blue army leaves the field and the budget is whole.
    fx.PlaceBlue(Army::Archer, -8.0f, 0.0f);
    fx.PlaceBlue(Army::Archer, -8.0f, 3.0f);
    // Stepping up and back makes level 1's budget be worked out again with six archers on the
    // field: 6 x 20 = 120 against 100.
    fx.ui->NextLevelSetUp();
    fx.ui->PreviousLevelSetUp();
    EXPECT_EQ(fx.lm->CountActiveArmyPlayer(), 0);
    EXPECT_EQ(fx.lm->availableGold, 100);
    EXPECT_EQ(fx.lm->availableArmy, 10);
    EXPECT_EQ(fx.setUp->armyNumber_Txt->text, "0/10");
}

TEST(SetUpScreen, AutomaticActionStartsOnSoThePlaceRemoveSwitchFollowsIt) {
    SetUpFixture fx(GameMode::Custom);
    EXPECT_TRUE(fx.setUp->AutoAction_Toggle->isOn());
    EXPECT_TRUE(fx.lm->AutoActionOn());
    EXPECT_FALSE(fx.setUp->placeRemoveArmy_Btn->interactable);
    // Turning the automatic action off is what hands the place/remove button back to the player,
    // so the press below can take effect.
    fx.setUp->AutoAction_Toggle->SetIsOn(false);
    EXPECT_TRUE(fx.setUp->placeRemoveArmy_Btn->interactable);
    fx.setUp->placeRemoveArmy_Btn->Press();
    EXPECT_EQ(fx.lm->action, PlaceAction::Remove);
}

TEST(SetUpScreen, CustomDesignsCycleAndTheSeedIsDrawnWhenTheScreenOpensUnlessGiven) {
    SetUpFixture fx(GameMode::Custom);
    EXPECT_EQ(fx.lm->shownDesign, LevelDesign::Forest);
    // Kept to show that opening the screen again draws another seed while none has been given.
    const uint32_t drawn = fx.ui->seed;
    fx.ui->SetUpArmyPanel();
    EXPECT_NE(fx.ui->seed, drawn);
    fx.ui->SetSeed(5);
    // The list starts after Forest, the design shown at first, and ends on it, so the sixth change
    // proves the cycle wraps.
    for (LevelDesign d : {LevelDesign::Icy, LevelDesign::Island, LevelDesign::Volcano, LevelDesign::AncientGreece,
                          LevelDesign::Epic, LevelDesign::Forest}) {
        fx.lm->ChangeLevelDesignCustom();
        fx.ui->ResetArmies();
        EXPECT_EQ(fx.lm->shownDesign, d);
    }
    // A given seed survives the six design changes and a reopening, where a drawn one would be
    // replaced.
    fx.ui->SetUpArmyPanel();
    EXPECT_EQ(fx.ui->seed, 5u);
    // None lies outside the cycle: a change from it stays on None instead of entering at Forest.
    fx.lm->customDesign = LevelDesign::None;
    fx.lm->ChangeLevelDesignCustom();
    EXPECT_EQ(fx.lm->customDesign, LevelDesign::None);
}

}  // namespace
