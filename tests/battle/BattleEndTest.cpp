/*
 * Plays short battles on a BattleFixture and checks how the controller ends them: the 2 s count
 * after a deciding death, the result the user is told, the music, and the cases that refuse,
 * freeze or reset an ending. A test adds units, calls Start, kills units directly between frames,
 * then steps the world and reads the calls recorded by Ui_Manager. Most timed steps are 0.125 s,
 * an exact binary fraction, so fifteen frames make 1.875 s and the sixteenth lands on 2 s without
 * rounding error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"

using namespace rf;
using namespace rf::test;

using Calls = std::vector<std::string>;

namespace {
// Keeps the order of the calls, so one comparison checks both which screens were asked for and in
// what sequence.
Calls CallNames(const Ui_Manager& ui) {
    Calls out;
    for (const auto& c : ui.calls) out.push_back(c.name);
    return out;
}
}  // namespace

// Which sides are wiped out (all in one frame) and the result the user is told.
struct EndCase {
    // Turns the outcome round: a dead red side is a Win for a blue user and a Defeat for a red
    // one.
    bool userIsBlue;
    bool killBlue;
    bool killRed;
    BattleResult expected;
};
class ResultRule : public ::testing::TestWithParam<EndCase> {};

TEST_P(ResultRule, TwoSecondsAfterTheLastDeathTheResultIsToldFromTheUsersSide) {
    const EndCase& c = GetParam();
    BattleFixture f;
    f.level->isPlayer = c.userIsBlue;
    f.AddRow("B", true, 2, -10.0f);
    f.AddRow("R", false, 2, 10.0f);
    f.Start();
    f.Run(1.0f);
    // No frame is stepped between the two loops, so with both flags set the sides fall at the same
    // game time. Dead units stay in these lists, which keeps the loops valid while they kill.
    for (BotInfo* b : f.gc->player_bots)
        if (c.killBlue) BattleFixture::Kill(*b);
    for (BotInfo* r : f.gc->enemy_bots)
        if (c.killRed) BattleFixture::Kill(*r);
    EXPECT_EQ(f.audio->lastType, BackgroundMusic::MENU);  // the fight is decided

    f.Run(1.875f);
    EXPECT_TRUE(f.ui->calls.empty());
    EXPECT_TRUE(f.gc->canPlay);
    f.Frames(1, 0.125f);  // exactly 2 s after the deaths
    EXPECT_EQ(CallNames(*f.ui), (Calls{"GameOverBegin", "SaveGameOver", "SetGameOver", "SetConsumablesReward"}));
    // Starts at 1 because only the three calls after GameOverBegin are held to the result.
    for (size_t i = 1; i < f.ui->calls.size(); ++i) EXPECT_EQ(f.ui->calls[i].result, c.expected) << f.ui->calls[i].name;
    EXPECT_FALSE(f.gc->canPlay);
    EXPECT_FALSE(f.gc->IsRoutineRunning("UpdateBotDistances"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultRule,
                         ::testing::Values(EndCase{true, false, true, BattleResult::Win},
                                           EndCase{true, true, false, BattleResult::Defeat},
                                           EndCase{true, true, true, BattleResult::Draw},
                                           EndCase{false, false, true, BattleResult::Defeat},
                                           EndCase{false, true, false, BattleResult::Win},
                                           EndCase{false, true, true, BattleResult::Draw}));

// Begin with an empty side: the result follows 2 s later.
struct EmptySideCase {
    int blue;
    int red;
    bool userIsBlue;
    BattleResult expected;
};
class EmptySideAtBegin : public ::testing::TestWithParam<EmptySideCase> {};

// Nobody dies here, so Begin itself has to notice the empty side and start the count; canPlay
// stays true until the count is over.
TEST_P(EmptySideAtBegin, EndsTwoSecondsLater) {
    const EmptySideCase& c = GetParam();
    BattleFixture f;
    f.level->isPlayer = c.userIsBlue;
    f.AddRow("B", true, c.blue, -10.0f);
    f.AddRow("R", false, c.red, 10.0f);
    f.Start();
    EXPECT_TRUE(f.gc->canPlay);
    f.Run(1.875f);
    EXPECT_TRUE(f.Results().empty());
    f.Frames(1, 0.125f);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptySideAtBegin,
                         ::testing::Values(EmptySideCase{0, 0, true, BattleResult::Draw},
                                           EmptySideCase{2, 0, true, BattleResult::Win},
                                           EmptySideCase{0, 2, true, BattleResult::Defeat},
                                           EmptySideCase{2, 0, false, BattleResult::Defeat},
                                           EmptySideCase{0, 2, false, BattleResult::Win}));

// The second death does not wipe out its side, yet it still moves the end from 3.0 s to 4.5 s. The
// result stays a Win because one blue unit lives.
TEST(DelayGameOver, EachFurtherDeathRestartsTheTwoSecondCount) {
    BattleFixture f;
    f.AddRow("B", true, 2, -10.0f);
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    f.Run(1.0f);
    BattleFixture::Kill(red);  // the red side is wiped out at 1.0
    f.Run(1.5f);
    BattleFixture::Kill(*f.gc->player_bots[0]);  // at 2.5, one blue unit left
    f.Run(1.875f);                               // 4.375: past 3.0, when the first count would have ended
    EXPECT_TRUE(f.Results().empty());
    EXPECT_EQ(f.gc->GetLivingBots(true), 1);
    f.Frames(1, 0.125f);  // 4.5
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Win});
}

// Red's death alone would give a Win at 2 s. Blue's death at 1.5 s restarts the count, so the end
// comes at 3.5 s and takes both losses into account.
TEST(DelayGameOver, LastUnitOfTheOtherSideDyingWithinTheCountMakesADraw) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-10, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    BattleFixture::Kill(red);
    f.Run(1.5f);
    BattleFixture::Kill(blue);
    f.Run(1.875f);
    EXPECT_TRUE(f.Results().empty());
    f.Frames(1, 0.125f);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Draw});
}

TEST(GameOver, AResultAfterTheBattleHasEndedIsRefused) {
    BattleFixture f;
    f.AddUnit("B", true, {-10, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    BattleFixture::Kill(red);  // a Win is pending
    // Tells its result at once, with no frame stepped, while the count from red's death is still
    // pending.
    f.gc->RushGameOver(BattleResult::Defeat);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Defeat});
    // Runs past the 2 s at which the pending Win would have been told; the list must still hold
    // the single Defeat.
    f.Run(3.0f);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Defeat});
    f.gc->Win();
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Defeat});
    EXPECT_EQ(f.audio->lastType, BackgroundMusic::MENU);
}

TEST(GameOver, DeveloperTestModesFreezeUnitsButKeepTheBattleRunning) {
    BattleFixture f;
    f.level->IsBalance = true;
    BotInfo& blue = f.AddUnit("B", true, {-10, 0, 0});
    // The fixture normally keeps bodies kinematic, which would make the freeze check below pass
    // whatever Lose does.
    BattleFixture::Move(blue).keepKinematic = false;
    f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    ASSERT_FALSE(blue.referencesManager->thisRB->isKinematic());
    f.gc->Lose();
    EXPECT_TRUE(f.gc->canPlay);
    EXPECT_TRUE(f.ui->calls.empty());
    EXPECT_TRUE(blue.referencesManager->thisRB->isKinematic());
    // The counter is compared over three frames because canPlay stays true in this mode and so
    // cannot show that the sweep ended.
    const uint64_t pairs = f.gc->pairEvaluations;
    f.Frames(3);
    EXPECT_EQ(f.gc->pairEvaluations, pairs);  // the sweep has stopped
}

TEST(GameOver, InTheTutorialSceneTheScriptGoesOnInsteadOfTheGameOverScreen) {
    // The scene name goes to the fixture's constructor, which loads the scene before it creates
    // the controller; the assertion below makes sure the controller took it for the tutorial.
    BattleFixture f("TutorialScene");
    ASSERT_TRUE(f.gc->isTutorial);
    f.AddUnit("B", true, {-10, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    BattleFixture::Kill(red);
    // Leaves one second after the 2 s count for the fade that precedes the second tutorial step.
    f.Run(3.0f);
    // One step from the scene's first frame, one from the battle's end (each after its fade).
    EXPECT_EQ(f.tutorial->step, 2);
    EXPECT_TRUE(f.ui->calls.empty());
    EXPECT_FALSE(f.gc->canPlay);
}

TEST(FightEndMusic, StartsAtSeventyPercentDeadAndIsNotSwitchedAgain) {
    BattleFixture f;
    f.AddRow("B", true, 10, -10.0f);
    f.AddRow("R", false, 10, 10.0f);
    f.Start();
    AudioSource* fightEnd = f.audio->Track(BackgroundMusic::FIGHT_END);
    ASSERT_EQ(f.audio->lastType, BackgroundMusic::FIGHT);
    // Six of ten is 0.6, just under the threshold. The share is that of one side: the seventh
    // death is only 0.35 of all 20 units, yet it switches the music.
    for (int i = 0; i < 6; ++i) BattleFixture::Kill(*f.gc->enemy_bots[static_cast<size_t>(i)]);
    EXPECT_EQ(f.audio->lastType, BackgroundMusic::FIGHT);
    EXPECT_FALSE(fightEnd->isPlaying());
    BattleFixture::Kill(*f.gc->enemy_bots[6]);  // 7 of 10: 7.0f / 10.0f >= 0.7f
    EXPECT_EQ(f.audio->lastType, BackgroundMusic::FIGHT_END);
    EXPECT_EQ(fightEnd->playCount(), 1u);
    // Takes red to 0.8 and adds a blue death, so later deaths on either side are shown not to
    // restart the track.
    BattleFixture::Kill(*f.gc->enemy_bots[7]);
    BattleFixture::Kill(*f.gc->player_bots[0]);
    EXPECT_EQ(f.audio->lastType, BackgroundMusic::FIGHT_END);
    EXPECT_EQ(fightEnd->playCount(), 1u);  // the fight-end track was not started again
}

TEST(ResetEverything, ClearsTheBattleAndStopsEveryPendingEnding) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-10, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    f.Run(0.5f);
    BattleFixture::Kill(red);
    // Without this check the later one could pass simply because no count had ever been started.
    ASSERT_TRUE(f.gc->IsRoutineRunning("DelayGameOver"));
    f.gc->ResetEverything();

    EXPECT_FALSE(f.gc->canPlay);
    // None of these counts can sensibly be negative, so a zero sum means all four were cleared.
    EXPECT_EQ(f.gc->allPlayerBots + f.gc->allEnemyBots + f.gc->playerBotsDied + f.gc->enemyBotsDied, 0);
    EXPECT_FALSE(f.gc->IsRoutineRunning("DelayGameOver"));
    EXPECT_FALSE(f.gc->IsRoutineRunning("UpdateBotDistances"));
    EXPECT_FALSE(blue.unitObject->activeSelf());
    EXPECT_FALSE(red.unitObject->activeSelf());
    EXPECT_FALSE(BattleFixture::Move(red).isDead);
    // One reset for each of the four pools.
    EXPECT_EQ(f.arrows->resetCount + f.cannonBalls->resetCount + f.stones->resetCount + f.crosses->resetCount, 4);
    EXPECT_EQ(f.gc->bots().size(), 2u);  // the registry stays until the next SetupLevel

    // The next battle with the same units is not ended by anything left over.
    blue.unitObject->SetActive(true);
    // ResetEverything switched both unit objects off, so they have to be switched on again before
    // the second Start.
    red.unitObject->SetActive(true);
    f.Start();
    // Longer than the 2 s count, so a count that survived the reset would have ended this battle
    // by now.
    f.Run(3.0f);
    EXPECT_TRUE(f.gc->canPlay);
    EXPECT_TRUE(f.Results().empty());
}
