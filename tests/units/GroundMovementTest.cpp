#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleFixture.h"
#include "core/MathUtil.h"

using namespace rf;
using namespace rf::test;

namespace {

// One unit of the given ground kind, driven by hand through its hub while the battle is not
// running (so the state machine stays out of the way), one physics step per frame.
struct Mover {
    BattleFixture f;
    BotInfo* unit = nullptr;

    explicit Mover(Ground ground, Vector3 pos = {}, float yaw = 0.0f, UnitOptions o = {}) {
        o.ground = ground;
        unit = &f.AddUnit("U", true, pos, o);
        unit->unitObject->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        f.world.StepFrame(0.02f);  // placed: the simulation takes the pose over
    }
    AllReferencesManager& hub() const { return *unit->referencesManager; }
    Transform& body() const { return unit->unitObject->transform(); }
    void Init(float run = 10.0f, float walk = 5.0f, float rotate = 10.0f) {
        hub().InitiazeMovement(hub().thisRB.Get(), hub().thisTR.Get(), run, walk, rotate);
    }
    // One physics step of `dt` with a movement and (optionally) a turning request before it.
    void Step(MovementState state, const Vector3* target = nullptr, float dt = 0.02f) {
        hub().Move(state);
        if (target) hub().RotateToTarget(*target);
        f.world.StepFrame(dt);
    }
    void Turn(Vector3 target) {
        hub().RotateToTarget(target);
        f.world.StepFrame(0.02f);
    }
    float Yaw() const { return WrapAngle180(body().eulerAngles().y); }
    float Now() const { return f.world.clock().time(); }
};

Vector3 AtBearing(float degrees, float distance = 10.0f) {
    const float r = degrees * kDeg2Rad;
    return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
}

}  // namespace

// runSpeed 10, walkSpeed 5: metres advanced per physics step, whatever the step's duration.
struct StepCase {
    Ground ground;
    bool stationary;
    MovementState state;
    float perStep;
};
class StepLength : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLength, IsFixedPerPhysicsStep) {
    const StepCase& c = GetParam();
    for (float dt : {0.02f, 0.01f}) {
        Mover m(c.ground, {1, 0, 2}, 90.0f, {.stationary = c.stationary});
        m.f.world.clock().SetFixedDeltaTime(dt);
        m.Init();
        for (int i = 0; i < 5; ++i) m.Step(c.state, nullptr, dt);
        const Vector3 p = m.body().position();
        EXPECT_NEAR(p.x, 1.0f + 5 * c.perStep, 1e-5f) << "step " << dt;
        EXPECT_NEAR(p.z, 2.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepLength,
    ::testing::Values(StepCase{Ground::Human, false, MovementState::RUN, 0.08f},
                      StepCase{Ground::Human, false, MovementState::MOVE_FORWARD, 0.04f},
                      StepCase{Ground::Human, false, MovementState::ATTACK, 0.0f},
                      StepCase{Ground::Human, false, MovementState::IDLE, 0.0f},
                      StepCase{Ground::Human, true, MovementState::RUN, 0.0f},
                      StepCase{Ground::Horse, false, MovementState::ATTACK, 0.08f},
                      StepCase{Ground::Horse, false, MovementState::MOVE_FORWARD, 0.04f},
                      StepCase{Ground::Horse, false, MovementState::IDLE, 0.0f},
                      StepCase{Ground::Chariot, false, MovementState::ATTACK, 0.08f},
                      StepCase{Ground::Chariot, false, MovementState::IDLE, 0.0f}));

// A body facing yaw 0 asked to turn towards a target at `bearing` degrees (positive: right),
// `requests` times, with rotateSpeed 10.
struct TurnCase {
    Ground ground;
    bool skipRotateFrame;
    float bearing;
    int requests;
    float expectedYaw;
};
class Turning : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turning, SnapsWhenCloseElseTurnsBySteps) {
    const TurnCase& c = GetParam();
    Mover m(c.ground);
    m.unit->unitObject->GetComponent<BasicMovement>()->skipRotateFrame = c.skipRotateFrame;
    m.Init();
    for (int i = 0; i < c.requests; ++i) m.Turn(AtBearing(c.bearing));
    EXPECT_NEAR(m.Yaw(), c.expectedYaw, 1e-3f);
    EXPECT_NEAR(m.body().position().x, 0.0f, 1e-6f);
}

const float kRiderAim = -std::atan2(0.75f, 10.0f) * kRad2Deg;  // aim 0.75 m left of a target 10 m ahead

INSTANTIATE_TEST_SUITE_P(
    Cases, Turning,
    ::testing::Values(TurnCase{Ground::Human, true, 5.0f, 1, 0.0f},     // first request of a pair: no turn
                      TurnCase{Ground::Human, true, 5.0f, 2, 5.0f},     // within 8 degrees: faces it exactly
                      TurnCase{Ground::Human, true, -5.0f, 2, -5.0f},
                      TurnCase{Ground::Human, true, 30.0f, 2, 1.0f},    // 20 (doubled) x 0.05 per turning step
                      TurnCase{Ground::Human, true, 30.0f, 11, 5.0f},
                      TurnCase{Ground::Human, true, -30.0f, 10, -5.0f},
                      TurnCase{Ground::Human, false, 30.0f, 3, 1.5f},   // not doubled, every request
                      TurnCase{Ground::Horse, true, 0.0f, 2, kRiderAim}));

TEST(Turning, StationaryTowerTurnsButNeverMovesInABattle) {
    BattleFixture f;
    BotInfo& tower = f.AddUnit("Tower", true, {0, 0, 0}, {.stationary = true});
    BotInfo& runner = f.AddUnit("Runner", false, {30, 0, 0});
    f.Start();
    f.Run(1.0f, 0.02f);
    BotMovement& m = BattleFixture::Move(tower);
    EXPECT_EQ(m.currentMovementState, MovementState::RUN);
    EXPECT_EQ(tower.unitObject->transform().position(), Vector3(0, 0, 0));
    const float yaw = tower.unitObject->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.0f);  // about 25 degrees in a second, towards the runner at +x
    EXPECT_LT(yaw, 30.0f);
    EXPECT_GT(Vector3::PlanarDistance(runner.unitObject->transform().position(), {30, 0, 0}), 1.5f);  // it runs
}

// A rider asked to turn on every step from its first strike on: it charges straight until 3 s
// after its last strike.
struct ChargeCase {
    std::vector<float> strikes;
    float lastStraight;
    float firstTurned;
};
class RiderCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(RiderCharge, DoesNotTurnForThreeSecondsAfterItsLastStrike) {
    const ChargeCase& c = GetParam();
    Mover m(Ground::Horse);
    m.Init();
    HorseMovement& horse = *m.hub().horseMovement;
    const Vector3 target = AtBearing(90.0f);
    std::size_t next = 0;
    bool striking = false;
    float straightUntil = -1.0f, turnedAt = -1.0f;
    while (m.Now() < c.firstTurned + 0.5f) {
        if (next < c.strikes.size() && std::fabs(m.Now() - c.strikes[next]) < 0.005f) {
            horse.Attacked();
            striking = true;
            ++next;
        }
        if (!striking) {
            m.f.world.StepFrame(0.02f);
            continue;
        }
        m.Turn(target);
        if (std::fabs(m.Yaw()) < 1e-4f) straightUntil = m.Now();
        else if (turnedAt < 0.0f) turnedAt = m.Now();
    }
    EXPECT_GE(straightUntil, c.lastStraight);
    EXPECT_GT(turnedAt, straightUntil);
    EXPECT_LE(turnedAt, c.firstTurned);
    EXPECT_FALSE(horse.attacked);
}

INSTANTIATE_TEST_SUITE_P(Cases, RiderCharge,
                         ::testing::Values(ChargeCase{{20.0f}, 22.95f, 23.1f},
                                           ChargeCase{{20.0f, 22.0f}, 24.95f, 25.1f}));

TEST(ChariotCharge, GunnerTracksWhileTheChariotGoesStraight) {
    Mover m(Ground::Chariot);
    Transform& gunner = m.f.world.CreateObject("Gunner", &m.body()).transform();
    m.hub().secondaryRotateTransforms = {&gunner};
    m.Init();
    m.hub().Crashed();  // a ram: the wheeled movement charges
    ChariotMovement& chariot = *m.hub().chariotMovement;
    ASSERT_TRUE(chariot.attacked);
    const Vector3 target = AtBearing(90.0f, 30.0f);
    for (int i = 0; i < 10; ++i) m.Step(MovementState::ATTACK, &target);
    EXPECT_NEAR(m.Yaw(), 0.0f, 1e-4f);
    EXPECT_NEAR(WrapAngle180(gunner.eulerAngles().y), 10.0f, 1e-3f);  // 1 degree on every step
    EXPECT_NEAR(m.body().position().z, 0.8f, 1e-4f);
}

TEST(ChariotCharge, LeavingTheFieldEndsTheChargeAtOnce) {
    Mover m(Ground::Chariot, {69.7f, 0, 0}, 90.0f);
    m.Init();
    ChariotMovement& chariot = *m.hub().chariotMovement;
    chariot.Attacked();
    const Vector3 target(0, 0, 0);  // behind it
    int steps = 0;
    while (chariot.attacked && steps < 20) {
        EXPECT_NEAR(m.Yaw(), 90.0f, 1e-4f);
        m.Step(MovementState::ATTACK, &target);
        ++steps;
    }
    ASSERT_FALSE(chariot.attacked);
    EXPECT_EQ(steps, 5);  // the step after the one that carried it past x = 70
    EXPECT_FALSE(chariot.IsRoutineRunning("ResetAttacked"));
    m.Step(MovementState::ATTACK, &target);
    EXPECT_LT(m.Yaw(), 90.0f - 0.5f);  // turning back, well inside the 3 s of the ram
}

// A charge and the turning rhythm of one battle must not reach the next battle of the same unit.
class ResetBetweenBattles : public ::testing::TestWithParam<Ground> {};

TEST_P(ResetBetweenBattles, ClearsTheChargeAndTheTurningParts) {
    BattleFixture f;
    BotInfo& unit = f.AddUnit("Rider", true, {0, 0, 0}, {.ground = GetParam()});
    BotInfo& enemy = f.AddUnit("Foe", false, {20, 0, 20});
    AllReferencesManager& hub = *unit.referencesManager;
    Transform& part = f.world.CreateObject("Turret", &unit.unitObject->transform()).transform();
    hub.rotateTransform = &part;
    f.Start();
    f.Run(0.5f, 0.02f);
    BasicMovement& move = GetParam() == Ground::Horse ? static_cast<BasicMovement&>(*hub.horseMovement)
                                                      : static_cast<BasicMovement&>(*hub.chariotMovement);
    ASSERT_NE(part.localRotation(), Quaternion::Identity());  // the turret turned towards the foe
    if (!move.rotateFlag) hub.RotateToTarget(enemy.unitObject->transform().position());
    ASSERT_TRUE(move.rotateFlag);  // halfway through a turning pair
    auto charging = [&] {
        if (HorseMovement* h = hub.horseMovement.Get()) return h->attacked;
        return hub.chariotMovement->attacked;
    };
    if (HorseMovement* h = hub.horseMovement.Get()) h->Attacked();  // a blow of the rider
    hub.Crashed();                                                  // a ram of the chariot
    ASSERT_TRUE(charging());

    f.gc->ResetEverything();
    EXPECT_FALSE(charging());
    EXPECT_FALSE(move.rotateFlag);
    EXPECT_EQ(part.localRotation(), Quaternion::Identity());

    // The next battle: the unit turns from its first steps instead of charging blind.
    unit.unitObject->SetActive(true);
    enemy.unitObject->SetActive(true);
    unit.unitObject->transform().SetRotation(Quaternion::Identity());
    f.Start();
    f.Run(0.1f, 0.02f);
    EXPECT_NE(part.localRotation(), Quaternion::Identity());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResetBetweenBattles, ::testing::Values(Ground::Horse, Ground::Chariot));

TEST(Hub, ForwardsMovementToTheFirstPresentKindAndRamsToTheWheels) {
    BattleFixture f;
    BotInfo& u = f.AddUnit("U", true, {}, {.ranged = true, .beforeHub = [](GameObject& go) {
                                              go.AddComponent<HorseMovement>();
                                              go.AddComponent<ChariotMovement>();
                                          }});
    f.world.StepFrame(0.02f);
    AllReferencesManager& hub = *u.referencesManager;
    hub.InitiazeMovement(hub.thisRB.Get(), hub.thisTR.Get(), 10.0f, 5.0f, 10.0f);
    EXPECT_EQ(hub.horseMovement->thisRB.Get(), hub.thisRB.Get());  // every kind is initialised
    EXPECT_EQ(hub.chariotMovement->thisRB.Get(), hub.thisRB.Get());

    for (int i = 0; i < 3; ++i) {
        hub.Move(MovementState::ATTACK);  // walking movement first: it stands while attacking
        f.world.StepFrame(0.02f);
    }
    EXPECT_EQ(u.unitObject->transform().position(), Vector3(0, 0, 0));

    EXPECT_FALSE(hub.IsRanged());  // a wheeled unit never counts as ranged
    hub.Crashed();
    EXPECT_TRUE(hub.chariotMovement->attacked);
    EXPECT_FALSE(hub.horseMovement->attacked);
}
