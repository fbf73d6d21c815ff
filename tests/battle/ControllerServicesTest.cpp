/*
 * Checks the services GameController offers besides ending a battle: camera shake, the field's
 * bounds, unit lookup and counts, and the camera on a unit's head. The tests call the controller
 * directly on a BattleFixture and read its state, the recorded Ui_Manager calls or the running
 * tweens. Only the shake test steps frames; the tests that need living counts or unit names set
 * the level up first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/BattleFixture.h"
#include "platform/Camera.h"
#include "platform/tween/TweenManager.h"

using namespace rf;
using namespace rf::test;

struct ShakeCase {
    float distance;
    // Empty means the blow is too far away to shake the camera at all.
    std::optional<float> strength;
};
class ShakeStrength : public ::testing::TestWithParam<ShakeCase> {};

// The fall is linear: 12.5 m is halfway between 5 and 20, which gives (1.5 + 0.1) / 2 = 0.8.
// Exactly 20 m still shakes.
TEST_P(ShakeStrength, FallsFromFullStrengthAtFiveMetresToTheMinimumAtTwenty) {
    BattleFixture f;
    const std::optional<float> s = f.gc->ShakeStrength(GetParam().distance);
    ASSERT_EQ(s.has_value(), GetParam().strength.has_value());
    if (s) {
        EXPECT_FLOAT_EQ(*s, *GetParam().strength);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeStrength,
                         ::testing::Values(ShakeCase{3.0f, 1.5f}, ShakeCase{5.0f, 1.5f}, ShakeCase{12.5f, 0.8f},
                                           ShakeCase{20.0f, 0.1f}, ShakeCase{20.5f, std::nullopt}));

TEST(ShakeCamera, ShakesTheRigForEveryBlowInRangeAndNotBeyond) {
    BattleFixture f;
    GameObject& rig = f.world.CreateObject("CameraRig");
    GameObject& cam = f.world.CreateObject("Camera", &rig.transform());
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    f.gc->cameraShake = &rig.transform();
    TweenManager& tweens = f.world.system<TweenManager>();

    // Rig and camera are never moved from the origin, so the length of each point is its distance.
    f.gc->ShakeCamera({20.5f, 0, 0});
    EXPECT_FALSE(tweens.IsTweening(&rig.transform()));
    f.gc->ShakeCamera({0, 0, 20.0f});
    f.gc->ShakeCamera({3, 0, 0});  // not throttled: runs alongside the first
    EXPECT_TRUE(tweens.IsTweening(&rig.transform()));
    EXPECT_EQ(tweens.activeCount(), 2u);

    // A rotation shake of at most 1.5 degrees per axis, back at rest after 1 s.
    float largest = 0.0f;
    // Twenty frames of 0.05 s cover the whole 1 s shake. Euler angles may read back as 0 to 360,
    // so a tilt of -1.5 shows as 358.5 and is brought back by subtracting 360.
    for (int i = 0; i < 20; ++i) {
        f.Frames(1, 0.05f);
        const Vector3 e = rig.transform().localEulerAngles();
        for (float a : {e.x, e.y, e.z}) largest = std::max(largest, std::abs(a > 180.0f ? a - 360.0f : a));
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 1.7f);  // the two shakes (1.5 and 0.1) add up
    // Two spare frames keep rounding in the summed 0.05 s steps from leaving a tween unfinished.
    f.Frames(2, 0.05f);
    EXPECT_FALSE(tweens.IsTweening(&rig.transform()));
}

// A point exactly on an edge is outside: the field reaches to 70 along x and 50 along z, on the
// negative side too.
TEST(Bounds, AreStrict) {
    BattleFixture f;
    EXPECT_FALSE(f.gc->IsInsideBounds(70.0f, 0.0f));
    EXPECT_FALSE(f.gc->IsInsideBounds(0.0f, -50.0f));
    EXPECT_TRUE(f.gc->IsInsideBounds(69.9f, -49.9f));
}

TEST(Lookup, UnitsByNameAndLivingCounts) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-5, 0, 0});
    f.AddUnit("R0", false, {5, 0, 0});
    BotInfo& red = f.AddUnit("R1", false, {5, 0, 2});
    f.Start();
    EXPECT_EQ(f.gc->GetBotMovement("B"), blue.movement());
    EXPECT_EQ(f.gc->GetBotMovement("Nobody"), nullptr);
    EXPECT_EQ(f.gc->GetLivingBots(true), 1);
    EXPECT_EQ(f.gc->GetLivingBots(false), 2);
    BattleFixture::Kill(red);
    EXPECT_EQ(f.gc->GetLivingBots(false), 1);
    EXPECT_FLOAT_EQ(f.gc->GetPercentEnemiesKilled(), 0.5f);

    // A null unit must not raise either death count, so the sum stays at the one red death.
    f.gc->BotDied(nullptr);  // ignored
    EXPECT_EQ(f.gc->enemyBotsDied + f.gc->playerBotsDied, 1);
}

// With no red unit a plain division would be 0 / 0, and a NaN would fail this comparison.
TEST(Lookup, PercentOfEnemiesKilledWithNoRedUnitIsZero) {
    BattleFixture f;
    f.AddUnit("B", true, {-5, 0, 0});
    f.gc->SetupLevel(f.registry);
    EXPECT_EQ(f.gc->GetPercentEnemiesKilled(), 0.0f);
}

TEST(HeadCamera, IsHandedToALivingUnitWithAnAnchorAndTakenFromThePreviousOne) {
    BattleFixture f;
    BotInfo& a = f.AddUnit("A", true, {-5, 0, 0});
    BotInfo& b = f.AddUnit("B", true, {-5, 0, 2});
    BotInfo& noAnchor = f.AddUnit("C", true, {-5, 0, 4});
    f.AddUnit("R", false, {5, 0, 0});
    // C is left without an anchor, so that its request further down is refused.
    for (BotInfo* unit : {&a, &b})
        unit->movement()->headCamera = &f.world.CreateObject("Head", &unit->unitObject->transform()).transform();
    f.Start();

    f.gc->PutCameraOnBot("A");
    EXPECT_TRUE(a.movement()->hasCameraOnHead);
    EXPECT_EQ(f.ui->currentCamera, CustomCameraType::Head);
    EXPECT_EQ(f.ui->headCameraTarget.Get(), a.movement()->headCamera.Get());

    f.gc->PutCameraOnBot("B");
    EXPECT_FALSE(a.movement()->hasCameraOnHead);
    EXPECT_TRUE(b.movement()->hasCameraOnHead);
    EXPECT_EQ(f.gc->lastBotCameraOnHead.Get(), b.movement());

    // The three requests that follow fail for different reasons: no anchor, unknown name, dead
    // unit. Each must leave the camera on B and make no further Ui_Manager call.
    const size_t calls = f.ui->calls.size();
    f.gc->PutCameraOnBot("C");
    f.gc->PutCameraOnBot("Nobody");
    // A has an anchor and held the camera before, so only its death can be the reason for the
    // refusal.
    BattleFixture::Kill(a);
    f.gc->PutCameraOnBot("A");
    EXPECT_EQ(f.ui->calls.size(), calls);
    EXPECT_TRUE(b.movement()->hasCameraOnHead);
    EXPECT_FALSE(noAnchor.movement()->hasCameraOnHead);

    BattleFixture::Kill(b);  // a death clears the mark, the controller still points at it
    EXPECT_FALSE(b.movement()->hasCameraOnHead);
    EXPECT_EQ(f.gc->lastBotCameraOnHead.Get(), b.movement());
}
