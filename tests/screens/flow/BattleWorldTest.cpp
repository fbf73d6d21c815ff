// A battle shown in the game runs in a battle world of its own, built from its battle file: its
// result is the one `ragfield-sim battle` gives that file, however long the player pauses.
#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "platform/Camera.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "screens/flow/BattleWorldFixture.h"
#include "units/AllReferencesManager.h"
#include "units/SharedManagers.h"

namespace rf::test {
namespace {

// Opens battles through the interface's battle world link and steps the main world, which carries
// the open battle along. A battle file goes into Open, which gives back a controller or an error;
// Begin starts the fight, and once finished() holds, Outcome is compared as a JSON line with the
// headless result the fixture worked out before the main world was built. The other tests follow
// what changes hands while a battle is open, namely the controller, the view camera, the pause and
// the reported result, and what MainMenu gives back.
TEST_F(BattleWorld, PausedThreeSecondsMidWayItEndsAsTheHeadlessBattleOfItsFile) {
    const sim::BattleFile file = SmallBattle();
    PastWarmUp();
    BattleWorldLink& link = *ui->battleWorldLink;
    std::string error;
    GameController* gc = link.Open(file, error);
    ASSERT_NE(gc, nullptr) << error;
    EXPECT_EQ(ui->gc, gc);

    Seconds(1.0f);  // the start fade: nothing of the battle runs before Begin
    EXPECT_EQ(link.frames(), 0u);
    gc->Begin();
    Seconds(2.0f);
    const uint64_t beforePause = link.frames();
    // Two seconds are 120 main world frames, so more than 100 battle frames shows that the battle
    // really ran before the pause.
    EXPECT_GT(beforePause, 100u);
    // The battle was opened straight through the link, so the test sets the battle screen as the
    // open one itself before it pauses.
    ui->SetWhichGuiIsOpen(WhichGuiIsOpen::Game_Gui);
    ui->Pause();
    Seconds(3.0f);
    EXPECT_EQ(link.frames(), beforePause);
    ui->Resume();
    // 120 * 60 frames are 120 s, the same limit the fixture hands to the headless run. The bound
    // keeps a battle that never finishes from hanging the test.
    for (int i = 0; i < 120 * 60 && !link.finished(); ++i) Frames(1);
    ASSERT_TRUE(link.finished());
    EXPECT_EQ(sim::ToJsonLine(link.Outcome()), expected);

    // Its controller reported the end to the main world's screen flow.
    bool over = false;
    for (const auto& c : ui->calls) over = over || c.name == "GameOverBegin";
    EXPECT_TRUE(over);
}

TEST_F(BattleWorld, TheMenuReturnsToTheMainWorldAndItsOwnReferences) {
    PastWarmUp();
    // Taken before Open, because Open puts the battle's controller into ui->gc.
    GameController* mainGc = ui->gc;
    BattleWorldLink& link = *ui->battleWorldLink;
    std::string error;
    GameController* gc = link.Open(SmallBattle(), error);
    ASSERT_NE(gc, nullptr) << error;
    // Each world's units find their own world's controller.
    EXPECT_EQ(world().system<SharedManagers>().gameController.Get(), mainGc);
    ASSERT_NE(link.battleWorld(), nullptr);
    EXPECT_EQ(link.battleWorld()->system<SharedManagers>().gameController.Get(), gc);
    gc->Begin();
    Frames(10);
    ui->MainMenu();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(ui->gc, mainGc);
    EXPECT_EQ(world().system<SharedManagers>().gameController.Get(), mainGc);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    // The main world has to go on stepping after the battle world is closed, so a reference left
    // behind to the battle would be met here.
    Frames(5);
}

TEST_F(BattleWorld, ATappedUnitTakesTheHeadCameraAndBackReturnsToTheBattleCamera) {
    PastWarmUp();
    std::string error;
    GameController* gc = ui->battleWorldLink->Open(SmallBattle(), error);
    ASSERT_NE(gc, nullptr) << error;
    // The battle camera flies in from the set-up camera, so Setup has to come first.
    ui->ChangeCamera(CustomCameraType::Setup);
    ui->ChangeCamera(CustomCameraType::Best);
    // With the menu hidden and the battle screen shown, the tap below meets the battle's layers
    // and not a menu button.
    screen::Show(ui->main_Gui.Get(), false);
    screen::Show(ui->game_Gui.Get(), true);
    gc->Begin();
    Seconds(1.0f);  // the flight into the battle
    Camera* view = ui->ViewCamera();
    ASSERT_NE(view, nullptr);
    // The tap point is projected through this camera, so it must be the battle rig's and not the
    // menu's.
    ASSERT_EQ(&view->gameObject(), ui->game_Gui->cameraBestChildRig);
    const BotInfo* blue = nullptr;
    // The loop has no break, so the last blue unit found is kept; which one it is does not matter
    // to the test.
    for (const auto& [name, unit] : gc->bots())
        if (unit && unit->isPlayer) blue = unit;
    ASSERT_NE(blue, nullptr);
    const Vector3 p = view->WorldToScreenPoint(blue->unitObject->transform().position() + Vector3{0.0f, 1.0f, 0.0f});
    UiSystem& taps = world().system<UiSystem>();
    // Down and up come at one point with no frame between them, so the unit cannot walk out from
    // under the tap. The camera value is checked before the next frame too: the tap itself makes
    // the switch.
    taps.PointerDown(0, {p.x, p.y});
    taps.PointerUp(0, {p.x, p.y});
    EXPECT_EQ(ui->currentCamera, CustomCameraType::Head);
    ASSERT_TRUE(ui->headCameraTarget);
    Frames(2);
    EXPECT_EQ(&ui->ViewCamera()->gameObject(), ui->game_Gui->cameraHeadRig);
    EXPECT_TRUE(ui->game_Gui->cameraHeadPanel->activeSelf());

    ui->game_Gui->headBack_Btn->onClick.Invoke();
    EXPECT_EQ(ui->currentCamera, CustomCameraType::Best);
    EXPECT_FALSE(ui->game_Gui->cameraHeadPanel->activeSelf());
    // Going back must also clear the mark on the unit, not just change the camera.
    EXPECT_FALSE(gc->GetBotMovement(blue->unitObject->name())->hasCameraOnHead);
}

TEST_F(BattleWorld, SurrenderFromThePauseScreenEndsTheBattleAsADrawInCustomAndADefeatOtherwise) {
    // Both modes run in one main world, so MainMenu at the end of the pass has to close the battle
    // before the next one opens.
    for (GameMode mode : {GameMode::Custom, GameMode::Levels}) {
        PastWarmUp();
        ui->level_Manager->gameMode = mode;
        std::string error;
        GameController* gc = ui->battleWorldLink->Open(SmallBattle(), error);
        ASSERT_NE(gc, nullptr) << error;
        gc->Begin();
        Seconds(1.0f);
        ui->SetWhichGuiIsOpen(WhichGuiIsOpen::Game_Gui);
        ui->Pause();
        // Emptied so that entries 0 and 1 below are the calls Surrender makes, whatever was
        // recorded earlier.
        ui->calls.clear();
        ui->Surrender();
        // Surrender is asked for while paused, so it must itself set the clock going again and
        // lift the link's pause.
        EXPECT_EQ(world().clock().timeScale(), 1.0f);
        EXPECT_FALSE(ui->battleWorldLink->paused());
        ASSERT_GE(ui->calls.size(), 2u);
        EXPECT_EQ(ui->calls[0].name, "GameOverBegin");
        EXPECT_EQ(ui->calls[1].name, "SaveGameOver");
        EXPECT_EQ(ui->calls[1].result, mode == GameMode::Custom ? BattleResult::Draw : BattleResult::Defeat);
        ui->MainMenu();
    }
}

TEST_F(BattleWorld, AFileThatCannotRunIsRefusedWithItsProblem) {
    PastWarmUp();
    sim::BattleFile file = SmallBattle();
    // The copy makes five red units, the first and the last both at (12, -6).
    file.red.push_back(file.red.front());  // two units on one spot
    std::string error;
    EXPECT_EQ(ui->battleWorldLink->Open(file, error), nullptr);
    EXPECT_NE(error, "");
    EXPECT_FALSE(ui->battleWorldLink->isOpen());
}

TEST_F(BattleWorld, ACustomBattleStartedFromTheSetUpScreenEndsAsTheHeadlessBattleOfItsFile) {
    // Unlike the first test, this one loads the battle as text on the set-up screen and starts it
    // there, yet it must reach the same expected line.
    StartFromSetUp();
    BattleWorldLink& link = *ui->battleWorldLink;
    for (int i = 0; i < 120 * 60 && !link.finished(); ++i) Frames(1);
    ASSERT_TRUE(link.finished());
    EXPECT_EQ(sim::ToJsonLine(link.Outcome()), expected);
}

}  // namespace
}  // namespace rf::test
