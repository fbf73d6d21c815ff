// The tutorial's step script in its scene, as the player meets it: the fades between steps, the
// flags each step sets, placing and starting only when the script asks, the battle's end, the
// completion panel and skipping from anywhere.
#include "tutorial/TutorialFixture.h"

#include <string>

#include "army/ArmyInspector.h"
#include "cameras/Joystick_Single.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/BattleWorldLink.h"
#include "units/BotInfo.h"

namespace rf::test {
namespace {

using TutorialScript = TutorialFixture;

TEST_F(TutorialScript, TheFirstStepBeginsAfterTheFadeOutAndIsFullyShownAfterTheFadeIn) {
    // SetUp has already run the frame that starts the transition. The step number changes between
    // 0.4 and 0.55 s, when the fade out is done, so the opacity is low at both checks: nearly
    // faded out at the first, barely faded in at the second.
    Seconds(0.4f);
    EXPECT_EQ(script->step, 0);
    EXPECT_FALSE(Shown(script->joystickSteamPanel));
    EXPECT_LT(Opacity(), 0.25f);
    Seconds(0.15f);  // 0.55 s
    EXPECT_EQ(script->step, 1);
    EXPECT_TRUE(Shown(script->joystickSteamPanel));
    EXPECT_TRUE(script->joystick_Single->isTutorialStep);
    EXPECT_LT(Opacity(), 0.25f);
    Seconds(0.5f);  // 1.05 s
    // Opacity() gives -1 without a canvas group, which would pass the upper bounds above but not
    // this check.
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
}

TEST_F(TutorialScript, TwoCallsATenthOfASecondApartAdvanceTwoSteps) {
    Seconds(0.1f);
    // This call arrives while the first transition is still running. It must be neither dropped
    // nor merged, so the script goes from step 0 to step 2.
    script->NextStep();
    Seconds(1.2f);
    EXPECT_EQ(script->step, 2);
    EXPECT_FALSE(Shown(script->joystickSteamPanel));
    EXPECT_TRUE(Shown(script->zoomSteamPanel));
    // The joystick flag of step 1 has to be cleared again when step 2 sets its own flags.
    EXPECT_FALSE(script->joystick_Single->isTutorialStep);
    EXPECT_TRUE(script->touchPanel_SetupArmy->isTutorialStep_Zoom);
    EXPECT_FALSE(script->touchPanel_SetupArmy->blockZoom);
    EXPECT_TRUE(script->touchPanel_SetupArmy->blockPutArmy);
}

TEST_F(TutorialScript, AMouseDragOnTheJoystickAndTheWheelEachAdvanceTheirStepOnce) {
    Seconds(1.05f);
    Joystick_Single* stick = script->joystick_Single.Get();
    PointerEvent e;
    e.pointerId = -1;  // the left mouse button
    stick->OnPointerDown(e);
    e.position = {10.0f, 10.0f};
    stick->OnDrag(e);
    // The second drag comes before the transition has finished and must not count, or the script
    // would stand at step 3 instead of 2.
    stick->OnDrag(e);
    Seconds(1.05f);
    EXPECT_EQ(script->step, 2);
    Wheel(1.0f);
    // The same for the wheel: two notches in consecutive frames advance only one step.
    Wheel(1.0f);
    Seconds(1.05f);
    EXPECT_EQ(script->step, 3);
    EXPECT_TRUE(Shown(script->putArmyPanel));
}

TEST_F(TutorialScript, AStartPressBeforeTheStartStepOnlyClicks) {
    Seconds(1.05f);
    const int clicks = Clicks();
    gui->startGame_Btn->Press();
    Seconds(1.0f);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(script->step, 1);
    EXPECT_TRUE(gui->thisPanel->activeSelf());
    // No battle file and no permission to play show that the press did not prepare a battle behind
    // the panel.
    EXPECT_FALSE(ui->battleFile.has_value());
    EXPECT_FALSE(ui->gc->canPlay);
}

TEST_F(TutorialScript, PlacingWaitsForThePlaceStepOnlyTheFirstUnitAdvancesAndUnitsStandAtLevelTwo) {
    Seconds(1.05f);
    gui->army_Toggles[4]->SetIsOn(true);  // Man
    TapField(-10.0f, 0.0f);
    // At step 1 the tap is ignored even though a troop is selected.
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 0);
    StepTo(3);
    ASSERT_TRUE(Shown(script->putArmyPanel));
    TapField(-10.0f, 0.0f);
    ASSERT_EQ(lm->CountActiveArmyPlayer(), 1);
    Seconds(1.05f);
    EXPECT_EQ(script->step, 4);
    EXPECT_TRUE(Shown(script->startBattlePanel));
    EXPECT_TRUE(ui->isTutorialStep);
    // Placing stays open at step 4, but this second unit must not advance the script, which is
    // still at step 4 after a full transition's time.
    TapField(-10.0f, 6.0f);
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 2);
    Seconds(1.05f);
    EXPECT_EQ(script->step, 4);
    for (const BotInfo* unit : lm->PlayerBotValues) EXPECT_EQ(unit->statsLvL, 2);
    EXPECT_EQ(gui->armyNumber_Txt->text, "2/" + std::to_string(tutorial.tutorialArmyNumber));
    // The gold text shows the price of both units at the plain price per unit, although they stand
    // at level two.
    EXPECT_EQ(gui->gold_Txt->text, std::to_string(2 * lm->Inspector(Army::Man)->price));
}

TEST_F(TutorialScript, TheTroopTogglesAreTheFourteenInOrderAndTheBossTogglesPlaceBosses) {
    // The order is a contract: other tests pick troops by index, 3 for Knight, 4 for Man and 12
    // for Spartan.
    const char* names[] = {"Archer", "CannonMan", "Gladiator", "Knight",   "Man",   "CatapultMan", "Musketeer",
                           "AxeMan", "ShieldMan", "SpearMan",  "Giant", "Guard", "Spartan",     "Sentinel"};
    ASSERT_EQ(gui->army_Toggles.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        ASSERT_NE(gui->army_Toggles[i], nullptr);
        EXPECT_EQ(gui->army_Toggles[i]->gameObject().name(), std::string(names[i]) + "_Toggle");
    }
    StepTo(3);
    gui->army_Toggles[12]->SetIsOn(true);  // Spartan
    // Switching a toggle on sets the troop that the next tap places.
    EXPECT_EQ(lm->armyValue, Army::Spartan);
    TapField(-20.0f, 0.0f);
    ASSERT_EQ(lm->CountActiveArmyPlayer(), 1);
    EXPECT_EQ(lm->PlayerBotValues.back()->armyInspector->army, Army::Spartan);
}

TEST_F(TutorialScript, ABattleThatEndsWithinThreeSecondsStillEndsOnTheCompletionPanel) {
    StepTo(3);
    gui->army_Toggles[3]->SetIsOn(true);  // Knight
    TapField(-10.0f, 0.0f);
    Seconds(1.05f);
    ASSERT_EQ(script->step, 4);
    gui->startGame_Btn->Press();
    Seconds(0.6f);
    ASSERT_TRUE(ui->battleFile.has_value());
    GameController* battle = ui->gc.Get();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isTutorial);
    EXPECT_TRUE(battle->canPlay);
    EXPECT_FALSE(gui->thisPanel->activeSelf());
    EXPECT_FALSE(lm->touchPanel->gameObject().activeInHierarchy());  // no placing during the battle
    // The battle file: blue at level 2, the tutorial's red army, its seed, a plain field.
    const sim::BattleFile& file = ui->battleFile->battle;
    EXPECT_EQ(file.seed, tutorial.seed);
    EXPECT_FALSE(file.environment.has_value());  // no design: the plain field
    ASSERT_EQ(file.blue.size(), 1u);
    EXPECT_EQ(file.blue[0].level, 2);
    EXPECT_EQ(file.red.size(), tutorial.level.levelSetUp.ArmySetUp.size());
    // Ends the battle about 0.6 s after its start, well before the free-look hint is due. The 4 s
    // that follow run past that moment, so a timer left running would show its panel or move the
    // step away from 7.
    battle->RushGameOver(BattleResult::Win);
    Seconds(4.0f);
    EXPECT_EQ(script->step, 7);
    EXPECT_TRUE(Shown(script->completedPanel));
    EXPECT_FALSE(Shown(script->freeLookSteamPanel));
    EXPECT_EQ(mainSceneLoaded, 0);
    // The main scene is due between 4.0 and 5.6 s after the forced end, so the completion panel
    // stays readable for a while first.
    Seconds(1.6f);
    EXPECT_EQ(mainSceneLoaded, 1);
}

TEST_F(TutorialScript, AFewLevelTwoUnitsBeatTheRedArmy) {
    StepTo(3);
    gui->army_Toggles[3]->SetIsOn(true);  // Knight
    for (float z : {-4.0f, 0.0f, 4.0f}) TapField(-10.0f, z);
    Seconds(1.05f);
    gui->startGame_Btn->Press();
    auto* link = world.FindObjectOfType<BattleWorldLink>();
    ASSERT_NE(link, nullptr);
    // Advances in whole seconds for at most 120 s, so a battle that never ends fails the assertion
    // below instead of hanging.
    for (int s = 0; s < 120 && !link->finished(); ++s) Seconds(1.0f);
    ASSERT_TRUE(link->finished());
    EXPECT_EQ(link->Outcome().result, "Win");
    EXPECT_EQ(link->Outcome().blueUnits, 3);
    // Five is the size of the red army in data/tutorial.json; changing that army means changing
    // this number.
    EXPECT_EQ(link->Outcome().redUnits, 5);
    EXPECT_GT(link->Outcome().seconds, 3.0) << "a battle the free-look hint is shown in";
    Seconds(3.0f);
    EXPECT_EQ(script->step, 7);
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SkipAtStep : public TutorialFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SkipAtStep, LeavesForTheMainSceneOnceHoweverOftenItIsPressed) {
    // StepTo(0) cannot be used here, because it first lets the opening transition finish and would
    // land on step 1.
    if (GetParam() == 0) ASSERT_EQ(script->step, 0);  // during the first fade, before any step
    else StepTo(GetParam());
    ASSERT_EQ(script->step, GetParam());
    gui->skip_Btn->Press();
    EXPECT_EQ(mainSceneLoaded, 1);
    EXPECT_TRUE(gui->loadingPanel->activeSelf());
    gui->skip_Btn->Press();
    Seconds(5.0f);  // the free-look timer and the completion delay, where pending, run out
    EXPECT_EQ(mainSceneLoaded, 1);
}

// The range excludes its end, so the steps are 0 to 7, from the first fade to the completion
// panel.
INSTANTIATE_TEST_SUITE_P(EveryStep, SkipAtStep, ::testing::Range(0, 8));

}  // namespace
}  // namespace rf::test
