/*
 * Starts a small battle in a SimSession, sends pointer events at the screen point of one unit and
 * reads the result from the Ui_Manager. The gestures that must do nothing run first, since their
 * checks need headCameraTarget still unset; only the last tap may set it.
 */
#include <gtest/gtest.h>

#include "army/GameContent.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"

using namespace rf;

namespace {

TEST(BattleTap, ATapOnAUnitGivesItTheHeadCameraADragDoesNot) {
    DataErrors errors;
    auto content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    ASSERT_TRUE(content) << errors.Text();
    sim::SimSession session(*content, 3, false);
    ASSERT_TRUE(session.ok()) << session.error();
    sim::BattleFile file{3, {{Army::Man, -6, 0, 0}}, {{Army::Knight, 6, 0, 0}}};
    session.StartBattle(file);
    session.StepFrame();
    World& world = session.world();
    Ui_Manager* ui = world.FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
    const Vector3 s = Camera::main(world)->WorldToScreenPoint({-6, 1, 0});
    const Vector2 unit{s.x, s.y};

    // Pressing on the unit, dragging off and releasing is no tap.
    UiInput::PointerDown(world, 0, unit);
    UiInput::PointerMove(world, 0, {unit.x + 40, unit.y});
    UiInput::PointerUp(world, 0, {unit.x + 40, unit.y});
    EXPECT_FALSE(ui->headCameraTarget);
    // A tap beside every unit does nothing either.
    UiInput::Tap(world, 0, {640, 700});
    EXPECT_FALSE(ui->headCameraTarget);
    // Nor is a touch the platform cancelled.
    UiInput::PointerDown(world, 0, unit);
    // Goes straight to the UiSystem because the cancel flag is the third argument there; the
    // UiInput::PointerUp used above is called without one.
    world.system<UiSystem>().PointerUp(0, unit, true);
    EXPECT_FALSE(ui->headCameraTarget);
    UiInput::Tap(world, 0, unit);
    EXPECT_EQ(ui->currentCamera, CustomCameraType::Head);
    ASSERT_TRUE(ui->headCameraTarget);
    // The tolerance of 1 allows a target slightly off the start position, yet rules out the knight
    // at x = 6.
    EXPECT_NEAR(ui->headCameraTarget->position().x, -6.0f, 1.0f);
}

}  // namespace
