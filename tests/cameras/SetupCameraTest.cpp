#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "platform/World.h"
#include "platform/ui/UiElement.h"
#include "support/PlacementWorld.h"

using namespace rf;

namespace {

// A rig at the origin whose camera hangs 30 m up looking straight down, so zoom steps change its
// height by exactly their amount.
struct RigFixture {
    World world;
    Camera_SetupArmy* rig = nullptr;
    Transform* cam = nullptr;
    RigFixture() {
        GameObject& go = world.CreateObject("Rig");
        GameObject& camObject = world.CreateObject("Camera", &go.transform());
        cam = &camObject.transform();
        cam->SetLocalPosition({0, 30, 0});
        cam->SetLocalRotation(Quaternion::Euler(90, 0, 0));
        rig = &go.AddComponent<Camera_SetupArmy>();
        rig->cameraTrans = cam;
        rig->cameraStartPos = {0, 30, 0};
        rig->minZoomY = 10;
        rig->maxZoomY = 40;
    }
};

TEST(SetupCamera, ZoomStepsStayStrictlyBetweenTheHeightsOrAreRefusedWhole) {
    RigFixture fx;
    const struct {
        float amount, height;
    } steps[] = {
        {20, 30},     // exactly the lower height: refused
        {25, 30},     // past it: refused, not clipped
        {19, 11},     // a smaller step fits
        {-29, 11},    // exactly the upper height: refused
        {-28.5f, 39.5f},
        {-1, 39.5f},
    };
    for (const auto& s : steps) {
        fx.rig->Zoom(s.amount);
        EXPECT_FLOAT_EQ(fx.cam->position().y, s.height) << "after " << s.amount;
    }
    // Zoom does not wait for canPlay; a reset undoes it without moving the rig.
    EXPECT_FALSE(fx.rig->canPlay);
    fx.rig->transform().SetPosition({3, 0, 4});
    fx.rig->ResetCameraPosition();
    EXPECT_EQ(fx.cam->localPosition(), (Vector3{0, 30, 0}));
    EXPECT_EQ(fx.rig->transform().position(), (Vector3{3, 0, 4}));
}

TEST(SetupCamera, ResetBeforeInitKeepsThePoseAndFlyingNeedsCanPlay) {
    RigFixture fx;
    fx.rig->transform().SetPosition({5, 0, 5});
    fx.rig->ResetEverything();  // records the pose first instead of jumping to the origin
    EXPECT_EQ(fx.rig->transform().position(), (Vector3{5, 0, 5}));
    fx.rig->speed = 60;
    fx.world.StepFrame();
    fx.rig->Fly({1, 0}, 1);
    EXPECT_EQ(fx.rig->transform().position(), (Vector3{5, 0, 5}));
    fx.rig->canPlay = true;
    fx.rig->Fly({1, 0}, 1);
    EXPECT_NEAR(fx.rig->transform().position().x, 6.0f, 1e-4f);  // 60 m/s for one frame
    fx.rig->Fly({0, 1}, 1000);
    EXPECT_EQ(fx.rig->transform().position().z, fx.rig->maxBounds.z);
    fx.rig->ResetEverything();
    EXPECT_EQ(fx.rig->transform().position(), (Vector3{5, 0, 5}));
}

class SetupCameraStart : public test::PlacementWorld {};

TEST_F(SetupCameraStart, LooksFromTheSouthAtTheCentreWithTheDemoBattleInView) {
    EXPECT_NEAR(Screen(0, 0).x, 640.0f, 1e-2f);
    EXPECT_NEAR(Screen(0, 0).y, 360.0f, 1e-2f);
    EXPECT_LT(Screen(-10, 0).x, 640.0f);  // blue on the left
    EXPECT_GT(Screen(10, 0).x, 640.0f);
    EXPECT_LT(Camera::main(world)->transform().position().z, 0.0f);
    std::ifstream in(std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json");
    const auto demo = nlohmann::json::parse(in);
    int units = 0;
    for (const char* side : {"blue", "red"})
        for (const auto& u : demo[side]) {
            Vector3 s = Camera::main(world)->WorldToScreenPoint({u["x"].get<float>(), 0.0f, u["z"].get<float>()});
            EXPECT_TRUE(s.z > 0 && s.x > 0 && s.x < 1280 && s.y > 0 && s.y < 720) << side << " " << u.dump();
            ++units;
        }
    EXPECT_EQ(units, 36);
    // The move joystick sits at the bottom right, clear of the outer fifth kept for panels.
    const Rect stick = setupCamera->joystickMove->joystick_trans->ScreenRect();
    EXPECT_GT(stick.xMin, 640.0f);
    EXPECT_LE(stick.xMax, 1280.0f * 0.8f);
    EXPECT_LT(stick.yMax, 720.0f / 3.0f);
    EXPECT_GT(stick.yMin, 0.0f);
}

}  // namespace
