// Flying units: take-off, the route and the landing glide, the unit's state in the air, a reset or
// an abort in mid-air, and a take-off with no route.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/PhysicsLayers.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenManager.h"
#include "units/BotFly.h"
#include "units/DetectGroundTarget.h"

using namespace rf;
using namespace rf::test;

namespace {

// A blue flyer with its detector and shadow, five red units in one heat map cell far away.
struct FlightScene {
    BattleFixture f;
    BotInfo* flyer = nullptr;
    GameObject* detector = nullptr;
    GameObject* shadow = nullptr;

    explicit FlightScene(Vector3 at = {-40, 0, 0}) {
        flyer = &f.AddUnit("FireDragonNEW 0", true, at, {.canFly = true});
        Transform& root = flyer->unitObject->transform();
        detector = &f.world.CreateObject("DetectGround", &root);
        hub().detectGroundTarget = &detector->AddComponent<DetectGroundTarget>();
        detector->SetActive(false);
        shadow = &f.world.CreateObject("FlyShadow", &root);
        hub().fly_shadow = shadow;
        f.AddRow("R", false, 5, 31.25f);
        for (const auto& [name, unit] : f.registry)
            if (!unit->isPlayer) unit->unitObject->transform().SetPosition({31.25f, 0, 18.75f});
        f.Start();
    }
    AllReferencesManager& hub() { return *flyer->referencesManager; }
    BotMovement& move() { return *flyer->movement(); }
    BotFly& fly() { return *hub().botFly; }
    Transform& tr() { return flyer->unitObject->transform(); }
    Rigidbody& body() { return *hub().thisRB; }
    bool bodyVolumeOn() { return move().thisColliders.front()->enabled(); }
    bool tweening() { return f.world.system<TweenManager>().IsTweening(&tr()); }
    // Frames of 1/60 s while the unit flies, at most `seconds`.
    void FlyFor(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds * 60.0f) && move().currentMovementState == MovementState::FLY; ++n)
            f.Frames(1);
    }
    // On the ground again, with the flight's parts back.
    void ExpectOnTheGround() {
        EXPECT_EQ(move().currentMovementState, MovementState::IDLE);
        EXPECT_FALSE(fly().IsFlying());
        EXPECT_FALSE(tweening());
        EXPECT_FLOAT_EQ(tr().position().y, 0.0f);
        EXPECT_NEAR(tr().eulerAngles().x, 0.0f, 1e-3f);
        EXPECT_NEAR(tr().eulerAngles().z, 0.0f, 1e-3f);
        EXPECT_FALSE(detector->activeSelf());
        EXPECT_TRUE(bodyVolumeOn());
        EXPECT_TRUE(shadow->activeSelf());
        EXPECT_FLOAT_EQ(move().lastTime_Fly, f.world.clock().time());
        EXPECT_GE(move().timeBetween_Fly, move().minTimeBetween_Fly);
        EXPECT_LE(move().timeBetween_Fly, move().maxTimeBetween_Fly);
    }
};

float Planar(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(Flight, FliesTheRouteUnhurtThenGlidesTwentyMetresAheadToTheGround) {
    FlightScene s;
    s.body().SetIsKinematic(false);  // a body moved by physics on the ground
    s.move().StartFlying();
    ASSERT_EQ(s.fly().points.size(), 3u);
    const Vector3 routeEnd = s.fly().points.back();
    EXPECT_TRUE(s.f.world.log().Contains("FireDragonNEW 0 took off: 3 waypoints"));
    EXPECT_EQ(s.move().currentMovementState, MovementState::FLY);
    EXPECT_EQ(s.detector->layer(), layers::kDetectBot2);
    EXPECT_TRUE(s.detector->activeSelf());
    EXPECT_FALSE(s.bodyVolumeOn());
    EXPECT_FALSE(s.shadow->activeSelf());
    EXPECT_TRUE(s.body().isKinematic());

    // On route (4.609 s): at flight height near its end, unhurt by any blow.
    s.FlyFor(4.5f);
    EXPECT_NEAR(s.tr().position().y, 5.0f, 0.1f);
    s.move().ReceiveDamage(1000.0f, {}, 0.0f);
    EXPECT_FLOAT_EQ(s.move().m_health, s.move().health);

    // The glide: from the route's end, 20 m ahead on the ground in about 20.6 / 12 s.
    s.FlyFor(0.2f);
    ASSERT_EQ(s.move().currentMovementState, MovementState::FLY);
    const float glideStart = s.f.world.clock().time();
    EXPECT_LT(s.tr().position().y, 5.0f);
    s.FlyFor(3.0f);
    EXPECT_NEAR(s.f.world.clock().time() - glideStart, std::sqrt(425.0f) / 12.0f, 0.1f);
    EXPECT_NEAR(Planar(s.tr().position(), routeEnd), 20.0f, 0.01f);
    s.ExpectOnTheGround();
    EXPECT_TRUE(s.f.world.log().Contains("FireDragonNEW 0 landed"));
    EXPECT_FALSE(s.body().isKinematic());  // handed back as it was
}

TEST(Flight, AResetInMidAirLandsTheUnitWhereItIsAndKillsTheRoute) {
    FlightScene s;
    s.move().StartFlying();
    s.FlyFor(2.0f);
    const Vector3 above = s.tr().position();
    ASSERT_GT(above.y, 1.0f);
    s.f.gc->ResetEverything();
    EXPECT_NEAR(s.tr().position().x, above.x, 1e-4f);
    EXPECT_NEAR(s.tr().position().z, above.z, 1e-4f);
    s.ExpectOnTheGround();
    // Placed again, it stands on the ground.
    s.flyer->unitObject->SetActive(true);
    s.flyer->SetUp(true);
    s.f.Frames(10);
    EXPECT_FLOAT_EQ(s.tr().position().y, 0.0f);
}

TEST(Flight, TakeOffAndAbortGoThroughTheStateMachineAndFlyEnded) {
    FlightScene s;
    s.hub().StartFlying();  // straight to the hub: still through FLY
    EXPECT_EQ(s.move().currentMovementState, MovementState::FLY);
    EXPECT_TRUE(s.fly().IsFlying());
    s.FlyFor(1.0f);
    s.move().StopFlying();  // ends the flight itself, not only the state
    s.ExpectOnTheGround();
}

TEST(Flight, WithoutARouteTheUnitStaysOnTheGroundAndWaitsForItsNextTry) {
    FlightScene s({10, 0, 10});  // the dense cell is within 3 blocks
    s.move().StartFlying();
    EXPECT_TRUE(s.fly().points.empty());
    EXPECT_FALSE(s.f.world.log().Contains("took off"));
    s.ExpectOnTheGround();
}

TEST(Flight, ARedFlyersDetectorSensesOnTheBlueSidesLayer) {
    FlightScene s;
    DetectGroundTarget& detector = *s.hub().detectGroundTarget;
    detector.Begin(false);
    EXPECT_EQ(s.detector->layer(), layers::kDetectBot);
    EXPECT_TRUE(s.detector->activeSelf());
    detector.Stop();
    EXPECT_FALSE(s.detector->activeSelf());
}

TEST(Flight, AUnitWithoutAFlightExecutorNeverStaysInFlight) {
    BattleFixture f;
    BotInfo& walker = f.AddUnit("B", true, {-40, 0, 0});
    f.AddRow("R", false, 5, 30.0f);
    f.Start();
    BotMovement& m = BattleFixture::Move(walker);
    m.StartFlying();
    EXPECT_EQ(m.currentMovementState, MovementState::IDLE);
    EXPECT_FLOAT_EQ(m.lastTime_Fly, f.world.clock().time());
    EXPECT_TRUE(m.thisColliders.front()->enabled());
}
