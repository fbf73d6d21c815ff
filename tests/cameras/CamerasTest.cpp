#include <gtest/gtest.h>

#include "cameras/CameraMath.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_BestKeys.h"
#include "cameras/Camera_Head.h"
#include "cameras/Joystick_Single.h"
#include "cameras/Joystick_Single_Reposition.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"

using namespace rf;

namespace {

// A joystick whose base (200 units wide) and knob sit at screen point (300, 200); with a scaler
// the canvas is scaled by `scale`.
struct StickFixture {
    World world;
    Joystick_Single* stick = nullptr;
    Transform* knob = nullptr;
    explicit StickFixture(bool scaler = false, float scale = 1.0f) {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.transform().SetLocalScale({scale, scale, scale});
        GameObject& base = world.CreateObject("Base", &canvas.transform());
        auto& image = base.AddComponent<Image>();
        image.SetSize({200, 200});
        base.transform().SetPosition({300, 200, 0});
        GameObject& handle = world.CreateObject("Knob", &base.transform());
        handle.transform().SetPosition({300, 200, 0});
        knob = &handle.transform();
        stick = &base.AddComponent<Joystick_Single>();
        stick->hasScaler = scaler;
        stick->canvas_trans = &canvas.transform();
        stick->joystick_trans = &image;
        stick->handlerTrans = knob;
        world.StepFrame();
    }
    PointerEvent At(int id, float x, float y) {
        PointerEvent e;
        e.pointerId = id;
        e.position = {x, y};
        return e;
    }
};

}  // namespace

TEST(Joystick, KnobStaysWithinTheRadiusAndGivesDirectionAndDeflection) {
    struct Case {
        bool scaler;
        float scale;
        Vector2 finger;  // offset from the centre, screen units
        Vector2 knob;    // expected knob offset
        float value;
    } cases[] = {
        {false, 1.0f, {200, 0}, {100, 0}, 1.0f},    // twice the radius: on the rim
        {false, 1.0f, {0, 50}, {0, 50}, 0.5f},      // half the radius: under the finger
        {true, 0.5f, {60, 0}, {50, 0}, 1.0f},       // 60 screen units = 120 canvas units > 100
        {true, 0.5f, {0, -40}, {0, -40}, 0.8f},     // 80 canvas units: under the finger
    };
    for (const auto& c : cases) {
        StickFixture fx(c.scaler, c.scale);
        fx.stick->OnPointerDown(fx.At(3, 300 + c.finger.x, 200 + c.finger.y));
        Vector2 dir = fx.stick->GetInputDirection();
        EXPECT_NEAR(dir.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(dir.y, c.knob.y, 1e-3f);
        EXPECT_NEAR(fx.stick->GetInputValue(), c.value, 1e-4f);
        EXPECT_TRUE(fx.stick->isDraging);
    }
}

TEST(Joystick, FollowsOneFingerAndResetForgetsIt) {
    StickFixture fx;
    fx.stick->OnPointerDown(fx.At(1, 320, 200));
    fx.stick->OnPointerDown(fx.At(2, 300, 260));  // a second finger is ignored
    fx.stick->OnPointerUp(fx.At(2, 300, 260));    // and lifting it does not release the knob
    EXPECT_TRUE(fx.stick->isDraging);
    EXPECT_NEAR(fx.stick->GetInputDirection().x, 20.0f, 1e-3f);
    fx.stick->Reset();
    EXPECT_EQ(fx.stick->GetInputValue(), 0.0f);
    fx.stick->OnDrag(fx.At(1, 350, 200));  // the old finger's drag is ignored after Reset
    EXPECT_EQ(fx.stick->GetInputValue(), 0.0f);
    fx.stick->OnPointerDown(fx.At(1, 340, 200));
    fx.stick->OnPointerUp(fx.At(1, 340, 200));
    EXPECT_FALSE(fx.stick->isDraging);
    EXPECT_EQ(fx.knob->position(), (Vector3{300, 200, 0}));
}

TEST(BattleCamera, ClampAngleAndPitchLimitsNeverFlipOver) {
    struct Case {
        float angle, expected;
    } clamps[] = {{350, 350}, {300, 300}, {290, 300}, {70, 60}, {10, 10}, {90, 60}, {200, 60}, {270, 60}};
    for (const auto& c : clamps) EXPECT_FLOAT_EQ(ClampAngle(c.angle, -60, 60), c.expected) << c.angle;

    World world;
    GameObject& go = world.CreateObject("Battle Camera");
    auto& cam = go.AddComponent<Camera_Best>();
    go.transform().SetRotation(Quaternion::Euler(30, 0, 0));
    cam.canPlay = true;
    // Dragging up a long way tilts the view upward to −60° and no further, in many small steps
    // and in one big one; the yaw is kept and the roll removed.
    for (int i = 0; i < 50; ++i) cam.Rotate({0.0f, 5.0f});
    EXPECT_NEAR(go.transform().eulerAngles().x, 300.0f, 1e-2f);
    cam.Rotate({0.0f, 500.0f});
    EXPECT_NEAR(go.transform().eulerAngles().x, 300.0f, 1e-2f);
    for (int i = 0; i < 50; ++i) cam.Rotate({2.0f, -5.0f});
    Vector3 e = go.transform().eulerAngles();
    EXPECT_NEAR(e.x, 60.0f, 1e-2f);
    EXPECT_NEAR(e.y, 100.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    cam.canPlay = false;
    cam.Rotate({50.0f, 0.0f});
    EXPECT_NEAR(go.transform().eulerAngles().y, 100.0f, 1e-2f);
}

TEST(BattleCamera, FliesAlongItsViewWithinTheBoxAndResetsToItsStartPose) {
    StickFixture fx;
    GameObject& go = fx.world.CreateObject("Battle Camera");
    go.transform().SetPosition({0, 20, -40});
    go.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    auto& cam = go.AddComponent<Camera_Best>();
    cam.joystickMove = fx.stick;
    cam.speed = 10.0f;
    cam.maxBounds = {5, 40, 50};
    cam.InitValues();
    cam.canPlay = true;
    fx.stick->OnPointerDown(fx.At(1, 300, 300));  // full deflection "up": fly forward
    for (int i = 0; i < 30; ++i) fx.world.StepFrame();
    EXPECT_NEAR(go.transform().position().x, 5.0f, 1e-3f);  // 10 m/s for 0.5 s, clamped at 5
    EXPECT_NEAR(go.transform().position().z, -40.0f, 1e-3f);
    cam.ResetEverything();
    EXPECT_EQ(go.transform().position(), (Vector3{0, 20, -40}));

    // The drag pad turns the camera by the tracked finger's movement only.
    auto& pad = go.AddComponent<Joystick_Single_Reposition>();
    pad.cameraBest = &cam;
    PointerEvent e = fx.At(4, 500, 500);
    pad.OnPointerDown(e);
    e.delta = {10, 0};
    pad.OnDrag(e);
    PointerEvent other = fx.At(5, 10, 10);
    other.delta = {30, 0};
    pad.OnDrag(other);
    EXPECT_NEAR(go.transform().eulerAngles().y, 100.0f, 1e-2f);
}

TEST(BattleCamera, DesktopKeysFlyZoomAndTurnOnlyWhilePlaying) {
    World world;
    world.CreateObject("Pump").AddComponent<InputPump>();
    InputSystem& input = world.system<InputSystem>();
    input.QueueMouseMove({100, 100});
    GameObject& go = world.CreateObject("Battle Camera");
    go.transform().SetPosition({0, 20, -40});
    go.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    auto& cam = go.AddComponent<Camera_Best>();
    cam.speed = 12.0f;
    go.AddComponent<Camera_BestKeys>();
    world.StepFrame();
    const auto hold = [&](Key key, int frames) {
        input.QueueKey(key, true);
        for (int i = 0; i < frames; ++i) world.StepFrame();
        input.QueueKey(key, false);
        world.StepFrame();
    };
    float mouseX = 100.0f;
    const auto wheelAndRightDrag = [&] {
        input.QueueWheel(1.0f);
        world.StepFrame();
        input.QueueMouseButton(1, true);
        world.StepFrame();
        input.QueueMouseMove({mouseX += 40.0f, 100});
        world.StepFrame();
        input.QueueMouseButton(1, false);
        world.StepFrame();
    };

    // Not playing (the flight into the battle, the game over): the keys do nothing.
    hold(Key::W, 30);
    wheelAndRightDrag();
    EXPECT_EQ(go.transform().position(), (Vector3{0, 20, -40}));
    EXPECT_NEAR(go.transform().eulerAngles().y, 90.0f, 1e-3f);

    cam.canPlay = true;
    hold(Key::W, 30);  // 12 m/s for half a second along the view
    EXPECT_NEAR(go.transform().position().x, 6.0f, 1e-3f);
    hold(Key::Q, 15);  // down
    EXPECT_NEAR(go.transform().position().y, 17.0f, 1e-3f);
    hold(Key::A, 15);  // to the left of a view along +x is +z
    EXPECT_NEAR(go.transform().position().z, -37.0f, 1e-3f);
    wheelAndRightDrag();  // a wheel step flies 2 m on, 40 pixels of right-drag turn 10 degrees
    EXPECT_NEAR(go.transform().position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(go.transform().eulerAngles().y, 100.0f, 1e-2f);
}

TEST(HeadCamera, FollowsWithLimitedSpeedAndLooksWithinTwentyDegrees) {
    StickFixture fx;
    GameObject& unit = fx.world.CreateObject("Unit");
    GameObject& anchor = fx.world.CreateObject("Head", &unit.transform());
    anchor.transform().SetLocalPosition({0, 1.7f, 0});
    GameObject& go = fx.world.CreateObject("Head Camera");
    auto& cam = go.AddComponent<Camera_Head>();
    cam.joystick = fx.stick;
    cam.speed1 = 6.0f;
    cam.rotateSpeed = 30.0f;
    cam.Init(anchor.transform());
    EXPECT_EQ(go.transform().position(), anchor.transform().position());

    // The unit runs away at 12 m/s; the camera follows at 6 m/s and lags by the difference.
    unit.transform().SetPosition({0.2f, 0, 0});
    fx.world.StepFrame();
    EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-4f);
    // In a battle at twice the pace the chase runs twice as far per frame.
    cam.pace = 2.0f;
    unit.transform().SetPosition({1.0f, 0, 0});
    fx.world.StepFrame();
    EXPECT_NEAR(go.transform().position().x, 0.3f, 1e-4f);
    cam.pace = 1.0f;
    unit.transform().SetPosition({0.3f, 0, 0});
    fx.world.StepFrame();

    // Full right deflection while not playing turns nothing; while playing 30°/s up to +20°.
    fx.stick->OnPointerDown(fx.At(1, 500, 200));
    for (int i = 0; i < 30; ++i) fx.world.StepFrame();
    EXPECT_NEAR(anchor.transform().localEulerAngles().y, 0.0f, 1e-3f);
    cam.canPlay = true;
    for (int i = 0; i < 30; ++i) fx.world.StepFrame();
    EXPECT_NEAR(anchor.transform().localEulerAngles().y, 15.0f, 0.1f);
    for (int i = 0; i < 60; ++i) fx.world.StepFrame();
    EXPECT_NEAR(anchor.transform().localEulerAngles().y, 20.0f, 1e-2f);
    fx.stick->OnPointerUp(fx.At(1, 500, 200));
    fx.world.StepFrame();
    EXPECT_NEAR(anchor.transform().localEulerAngles().y, 20.0f, 1e-2f);
}
