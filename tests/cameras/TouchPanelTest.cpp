#include <gtest/gtest.h>

#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "support/PlacementWorld.h"

using namespace rf;

namespace {

class TouchPanel : public test::PlacementWorld {
protected:
    Vector2 At(float x, float z) const {
        Vector3 s = Screen(x, z);
        return {s.x, s.y};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFrame();
    }
    int Units() const { return lm->CountActiveArmyPlayer() + lm->CountActiveArmyEnemy(); }
    Vector3 CameraPos() const { return setupCamera->cameraTrans->position(); }
};

TEST_F(TouchPanel, AQuickTapPlacesOnceAfterTheDelay) {
    UiInput::Tap(world, 0, At(-10, 0));
    EXPECT_TRUE(panel->isDelay);
    Frames(5);  // 0.083 s
    EXPECT_EQ(Units(), 0);
    Frames(2);
    EXPECT_EQ(Units(), 1);
    EXPECT_FALSE(panel->isDelay);
    Frames(30);  // the finger is up: no further requests
    EXPECT_EQ(Units(), 1);
    // Two quick taps in a row with the automatic action off place two units.
    lm->AutoAction_Toggle->SetIsOn(false);
    UiInput::Tap(world, 0, At(-12, 0));
    Frames(8);
    UiInput::Tap(world, 0, At(-14, 0));
    Frames(8);
    EXPECT_EQ(Units(), 3);
}

TEST_F(TouchPanel, AHeldFingerAsksEveryFrame) {
    // Over a red unit of a campaign the removal fails, audibly, once per request.
    lm->gameMode = GameMode::Levels;
    Stand(Army::Man, 10, 0);
    UiInput::PointerDown(world, 0, At(10, 0));
    int frames = 0;
    while (Count("FailAddTroop") == 0 && frames < 20) Frames(1), ++frames;
    ASSERT_EQ(Count("FailAddTroop"), 1);
    Frames(30);
    EXPECT_EQ(Count("FailAddTroop"), 31);
    UiInput::PointerUp(world, 0, At(10, 0));
    Frames(5);
    EXPECT_EQ(Count("FailAddTroop"), 31);
}

TEST_F(TouchPanel, AFingerOverAnotherElementStopsAskingUntilItComesBack) {
    lm->gameMode = GameMode::Levels;
    Stand(Army::Man, 10, 0);
    UiInput::PointerDown(world, 0, At(10, 0));
    Frames(10);
    const int held = Count("FailAddTroop");
    ASSERT_GT(held, 0);
    // The move joystick lies above the panel: the finger has left the panel there.
    const Rect stick = setupCamera->joystickMove->joystick_trans->ScreenRect();
    UiInput::PointerMove(world, 0, {(stick.xMin + stick.xMax) * 0.5f, (stick.yMin + stick.yMax) * 0.5f});
    EXPECT_FALSE(panel->IsInsideUI());
    Frames(10);
    EXPECT_EQ(Count("FailAddTroop"), held);
    UiInput::PointerMove(world, 0, At(10, 0));
    EXPECT_TRUE(panel->IsInsideUI());
    Frames(10);
    EXPECT_EQ(Count("FailAddTroop"), held + 10);
}

TEST_F(TouchPanel, AFingerWithinTheDragThresholdHasNotMoved) {
    const Vector2 press = At(-10, 0);
    UiInput::PointerDown(world, 0, press);
    Frames(7);
    UiInput::PointerMove(world, 0, {press.x + 8, press.y});
    EXPECT_EQ(panel->lastPosFirstFinger, (Vector3{press.x, press.y, 0}));
    UiInput::PointerMove(world, 0, {press.x + 40, press.y});
    EXPECT_EQ(panel->lastPosFirstFinger, (Vector3{press.x + 40, press.y, 0}));
    UiInput::PointerUp(world, 0, {press.x + 40, press.y});
}

TEST_F(TouchPanel, APinchPlacesNothingAndZoomsByAClampedStep) {
    const Vector3 start = CameraPos();
    const Vector3 forward = setupCamera->cameraTrans->forward();
    UiInput::PointerDown(world, 0, {600, 360});
    world.StepFrame();
    UiInput::PointerDown(world, 1, {680, 360});  // within the delay: the placement is cancelled
    EXPECT_EQ(panel->GetTouchType(), TouchPanel_SetupArmy::TouchType::DOUBLE);
    UiInput::PointerMove(world, 1, {688, 360});  // within the drag threshold: no zoom
    EXPECT_EQ(CameraPos(), start);
    UiInput::PointerMove(world, 1, {730, 360});  // the spacing grows by 50 px at once
    const Vector3 moved = CameraPos() - start;
    EXPECT_NEAR(Vector3::Dot(moved, forward), 10.0f, 1e-3f);
    EXPECT_NEAR((moved - forward * 10.0f).Magnitude(), 0.0f, 1e-3f);
    Frames(20);
    EXPECT_EQ(Units(), 0);

    // Lifting one finger ends the gesture: the other neither zooms nor places until lifted.
    UiInput::PointerUp(world, 1, {730, 360});
    const Vector3 after = CameraPos();
    UiInput::PointerMove(world, 0, {540, 360});
    Frames(20);
    EXPECT_EQ(CameraPos(), after);
    EXPECT_EQ(Units(), 0);
    UiInput::PointerUp(world, 0, {540, 360});
    UiInput::Tap(world, 0, At(-10, 0));
    Frames(8);
    EXPECT_EQ(Units(), 1);
}

TEST_F(TouchPanel, BlockedPlacingAndZooming) {
    const struct {
        bool blockPut, blockZoom;
        TouchPanel_SetupArmy::TouchType twoFingers;
        int units;
    } cases[] = {
        {true, false, TouchPanel_SetupArmy::TouchType::DOUBLE, 0},
        {false, true, TouchPanel_SetupArmy::TouchType::SIGLE, 1},
        {true, true, TouchPanel_SetupArmy::TouchType::NOTHING, 0},
    };
    for (const auto& c : cases) {
        lm->ResetPlayerArmy();
        panel->blockPutArmy = c.blockPut;
        panel->blockZoom = c.blockZoom;
        UiInput::PointerDown(world, 0, At(-10, 0));
        Frames(8);
        UiInput::PointerDown(world, 1, At(-5, 0));
        EXPECT_EQ(panel->GetTouchType(), c.twoFingers);
        UiInput::PointerUp(world, 1, At(-5, 0));
        UiInput::PointerUp(world, 0, At(-10, 0));
        EXPECT_EQ(lm->CountActiveArmyPlayer(), c.units);
    }
    // The wheel's zoom through the panel obeys blockZoom and clamps like a pinch.
    const Vector3 start = CameraPos();
    panel->ZoomStep(50);
    EXPECT_EQ(CameraPos(), start);
    panel->blockZoom = false;
    panel->ZoomStep(50);
    EXPECT_NEAR((CameraPos() - start).Magnitude(), 10.0f, 1e-3f);
}

TEST_F(TouchPanel, SwitchingThePanelOffDropsTheGesture) {
    GameObject& canvas = panel->gameObject().transform().parent()->gameObject();
    // A waiting first touch never fires, and a held finger does not place on return.
    UiInput::PointerDown(world, 0, At(-10, 0));
    Frames(2);
    canvas.SetActive(false);
    EXPECT_EQ(panel->GetTouchType(), TouchPanel_SetupArmy::TouchType::NOTHING);
    EXPECT_FALSE(panel->isDelay);
    Frames(10);
    canvas.SetActive(true);
    Frames(10);
    EXPECT_EQ(Units(), 0);
    // A cancelled finger drops the waiting first touch, where a release would still place.
    UiSystem& ui = world.system<UiSystem>();
    UiInput::PointerDown(world, 1, At(-20, 0));
    ui.PointerUp(1, At(-20, 0), true);
    EXPECT_FALSE(panel->isDelay);
    Frames(10);
    EXPECT_EQ(Units(), 0);
    // And in the middle of a drag, placing stops.
    UiInput::PointerDown(world, 2, At(-20, 0));
    Frames(8);
    ASSERT_EQ(Units(), 1);
    ui.PointerUp(2, At(-20, 0), true);
    EXPECT_EQ(panel->GetTouchType(), TouchPanel_SetupArmy::TouchType::NOTHING);
}

}  // namespace
