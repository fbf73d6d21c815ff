/*
 * Checks how BotMovement chooses a unit's state, spaces its blows, takes damage, dies and is
 * reset. Tests set up a small battle with BattleFixture, call Start, and then either step frames
 * or call RefreshTarget and FindMovementState directly to judge a single decision. Several write
 * the movement's fields by hand to reach a situation at once, such as a unit in flight. Random
 * waits and pauses are checked against their limits rather than exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"

using namespace rf;
using namespace rf::test;

// One blue unit (hitDistance 3, walkDistance 5) and one red unit `distance` away.
struct DecisionCase {
    float distance;
    bool targetFlies;
    MovementState expected;
};
// The bounds are inclusive: at exactly 3 the unit attacks and at exactly 5 it still walks, while
// 3.01 and 5.5 fall into the next state.
class StateDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(StateDecision, FollowsTheDistanceToTheTarget) {
    const DecisionCase& c = GetParam();
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {c.distance, 0, 0});
    f.Start();
    // A flying target can't be attacked: at distance 2, well within reach, the unit keeps walking
    // towards it.
    if (c.targetFlies) BattleFixture::Move(red).currentMovementState = MovementState::FLY;
    BotMovement& m = BattleFixture::Move(blue);
    // Until this time a unit in reach holds its first blow, and the ATTACK row would fail.
    m.firstAttackAt = 0.0f;  // past its reaction time
    // The decision needs a target, so it is picked first; no frame runs that would do it.
    m.RefreshTarget();
    ASSERT_EQ(m.targetEnemy.Get(), red.movement());
    m.FindMovementState();
    EXPECT_EQ(m.currentMovementState, c.expected);
    EXPECT_FLOAT_EQ(m.distanceFromTarget, c.distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateDecision,
                         ::testing::Values(DecisionCase{3.0f, false, MovementState::ATTACK},
                                           DecisionCase{3.01f, false, MovementState::MOVE_FORWARD},
                                           DecisionCase{5.0f, false, MovementState::MOVE_FORWARD},
                                           DecisionCase{5.5f, false, MovementState::RUN},
                                           DecisionCase{2.0f, true, MovementState::MOVE_FORWARD},
                                           DecisionCase{6.0f, true, MovementState::RUN}));

TEST(StateMachine, WaitsTheAttackIntervalAfterEachAttack) {
    BattleFixture f;
    f.inspector.StatsValuesLvL[0].attackSpeedPercent = 125.0f;  // 2 s base interval becomes 1.5 s
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0}, {.timeBetweenAttacks = 2.0f});
    f.AddUnit("R", false, {2, 0, 0});
    f.Start();
    BotMovement& m = BattleFixture::Move(blue);
    ASSERT_FLOAT_EQ(m._timeBetweenAttacks, 1.5f);

    // Long enough for the reaction time to pass, so the unit stands ready in ATTACK before the
    // first wait is measured.
    f.Run(10.0f, 0.25f);
    ASSERT_FLOAT_EQ(f.world.clock().time(), 10.0f);
    EXPECT_EQ(m.currentMovementState, MovementState::ATTACK);

    // Each blow draws its own wait; the window opens on the first frame that wait has passed.
    for (int blow = 0; blow < 3; ++blow) {
        const float start = f.world.clock().time();
        m.referencesManager->Attacked();  // the attack animation's event
        // The scale is drawn anew by Attacked, so it has to be read after the call. A scale of
        // 0.9, for example, would give 1.5 * 0.9 = 1.35 s.
        const float wait = m._timeBetweenAttacks * m.attackWaitScale;
        EXPECT_GE(wait, 1.5f * (1.0f - BotMovement::kWaitSpread) - 1e-6f);
        EXPECT_LE(wait, 1.5f * (1.0f + BotMovement::kWaitSpread) + 1e-6f);
        float opened = -1.0f;
        // Allows 200 frames of 0.01 s, or 2 s. If the window never opens, opened stays at -1 and
        // the check below fails.
        for (int i = 0; i < 200 && opened < 0.0f; ++i) {
            f.Frames(1, 0.01f);
            if (m.currentMovementState == MovementState::ATTACK) opened = f.world.clock().time() - start;
            else EXPECT_EQ(m.currentMovementState, MovementState::IDLE);
        }
        // The window can open up to one frame late: a wait of 1.404 s ends on the frame at 1.41 s.
        // The tolerance is that frame plus a little for rounding.
        EXPECT_NEAR(opened, wait, 0.0101f) << "blow " << blow;
    }
}

// The wait scales drawn blow after blow spread over the whole band and average 1, so a troop
// keeps its attack rate; the reaction times before the first blow spread over [0, kMaxReaction].
TEST(StateMachine, BlowWaitsVaryAroundTheIntervalAndReactionTimesDiffer) {
    BattleFixture f;
    std::vector<BotInfo*> units;
    for (int i = 0; i < 20; ++i) units.push_back(&f.AddUnit(std::string("B").append(std::to_string(i)), true, {0, 0, float(i)}));
    f.AddUnit("R", false, {30, 0, 0});
    f.Start();
    // The extremes start far outside any real value, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f, firstLo = 1e9f, firstHi = -1e9f;
    double sum = 0.0;
    int n = 0;
    for (BotInfo* u : units) {
        BotMovement& m = BattleFixture::Move(*u);
        firstLo = std::min(firstLo, m.firstAttackAt);
        firstHi = std::max(firstHi, m.firstAttackAt);
        // 20 units with 100 blows each give 2000 draws, enough for the mean and both ends of the
        // band to be checked closely. Attacked is called directly, so no time passes.
        for (int k = 0; k < 100; ++k, ++n) {
            m.Attacked();
            lo = std::min(lo, m.attackWaitScale);
            hi = std::max(hi, m.attackWaitScale);
            sum += m.attackWaitScale;
        }
    }
    const float now = f.world.clock().time();
    // firstAttackAt is a point in world time, not a duration, hence the comparison with now.
    EXPECT_GE(firstLo, now);
    EXPECT_LE(firstHi, now + BotMovement::kMaxReaction);
    EXPECT_GT(firstHi - firstLo, 0.5f * BotMovement::kMaxReaction);
    EXPECT_GE(lo, 1.0f - BotMovement::kWaitSpread);
    EXPECT_LE(hi, 1.0f + BotMovement::kWaitSpread);
    // The draws must also come within a tenth of the spread of either end; a band that is too
    // narrow would pass the two checks above but not these.
    EXPECT_LT(lo, 1.0f - 0.9f * BotMovement::kWaitSpread);
    EXPECT_GT(hi, 1.0f + 0.9f * BotMovement::kWaitSpread);
    EXPECT_NEAR(sum / n, 1.0, 0.005);
}

// With no living enemy: ranged units stand, others advance (walking when walkDistance > 0).
struct NoTargetCase {
    bool ranged;
    float walkDistance;
    MovementState expected;
};
class NoTarget : public ::testing::TestWithParam<NoTargetCase> {};

TEST_P(NoTarget, RangedUnitsStandOthersAdvance) {
    BattleFixture f;
    BotInfo& blue =
        f.AddUnit("B", true, {0, 0, 0}, {.walkDistance = GetParam().walkDistance, .ranged = GetParam().ranged});
    BotInfo& red = f.AddUnit("R", false, {10, 0, 0});
    f.Start();
    // The only enemy dies, so the next frame finds no one to target.
    BattleFixture::Kill(red);
    f.Frames(1);
    EXPECT_EQ(BattleFixture::Move(blue).targetEnemy.Get(), nullptr);
    EXPECT_EQ(BattleFixture::Move(blue).currentMovementState, GetParam().expected);
}

// A ranged unit stands even with a walkDistance of 5. For the others 5 means walking and 0 means
// running.
INSTANTIATE_TEST_SUITE_P(Cases, NoTarget,
                         ::testing::Values(NoTargetCase{true, 5.0f, MovementState::IDLE},
                                           NoTargetCase{false, 5.0f, MovementState::MOVE_FORWARD},
                                           NoTargetCase{false, 0.0f, MovementState::RUN}));

// A flyer among `own` living blue units facing `enemies` living red units.
struct TakeOffCase {
    int enemies;
    // Counts the flyer itself, which is why the test adds only own - 1 further units.
    int own;
    bool pausePassed;
    bool takesOff;
};
class TakeOff : public ::testing::TestWithParam<TakeOffCase> {};

TEST_P(TakeOff, NeedsTenEnemiesElevenOwnUnitsAndThePause) {
    const TakeOffCase& c = GetParam();
    BattleFixture f;
    // Far enough from the enemies for a route: a take-off without one lands at once.
    BotInfo& flyer = f.AddUnit("Flyer", true, {-40, 0, -4}, {.canFly = true});
    f.AddRow("B", true, c.own - 1, -10.0f);
    f.AddRow("R", false, c.enemies, 10.0f);
    f.Start();
    BotMovement& m = BattleFixture::Move(flyer);
    EXPECT_FLOAT_EQ(m.lastTime_Fly, 0.0f);  // Begin: first pause drawn in [0, 10]
    EXPECT_GE(m.timeBetween_Fly, 0.0f);
    EXPECT_LE(m.timeBetween_Fly, 10.0f);

    // No frame has run since Start, so the clock is at 0 and 5 s have passed since this last
    // flight. A pause of 5 s is just over, which is enough; one of 5.25 s is not.
    m.lastTime_Fly = -5.0f;
    m.timeBetween_Fly = c.pausePassed ? 5.0f : 5.25f;
    m.RefreshTarget();
    m.FindMovementState();
    EXPECT_EQ(m.currentMovementState == MovementState::FLY, c.takesOff);
}

// One row meets all three conditions, and each of the others misses exactly one: 9 enemies, 10 own
// units, or a pause still running.
INSTANTIATE_TEST_SUITE_P(Cases, TakeOff,
                         ::testing::Values(TakeOffCase{9, 11, true, false}, TakeOffCase{10, 11, true, true},
                                           TakeOffCase{10, 10, true, false}, TakeOffCase{10, 11, false, false}));

TEST(StateMachine, AUnitInFlightCannotBeHurtAndKeepsFlyingAfterTheBattle) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    f.AddUnit("R", false, {2, 0, 0});
    f.Start();
    BotMovement& m = BattleFixture::Move(blue);
    m.currentMovementState = MovementState::FLY;
    // Ten times the unit's 100 health, yet nothing is taken off while it is in FLY.
    m.ReceiveDamage(1000.0f, {}, 0.0f);
    EXPECT_FALSE(m.isDead);
    EXPECT_FLOAT_EQ(m.m_health, 100.0f);

    f.gc->RushGameOver(BattleResult::Draw);
    // Flight outlasts the end of the battle: CanPlay stays true until the unit has landed, so it
    // isn't frozen in the air.
    EXPECT_TRUE(m.CanPlay());
    f.Frames(2);
    EXPECT_EQ(m.currentMovementState, MovementState::FLY);

    // Landing puts the unit in IDLE, restarts the pause from the current time and draws its new
    // length. With the battle over and the flight done, CanPlay turns false.
    m.referencesManager->FlyEnded();  // landing
    EXPECT_EQ(m.currentMovementState, MovementState::IDLE);
    EXPECT_FLOAT_EQ(m.lastTime_Fly, f.world.clock().time());
    EXPECT_GE(m.timeBetween_Fly, m.minTimeBetween_Fly);
    EXPECT_LE(m.timeBetween_Fly, m.maxTimeBetween_Fly);
    EXPECT_FALSE(m.CanPlay());
}

TEST(Damage, HealthReachingExactlyZeroKillsAndASecondLethalBlowIsIgnored) {
    BattleFixture f;
    f.AddUnit("B", true, {0, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {2, 0, 0});
    BotMovement& m = BattleFixture::Move(red);
    // Damage before Start is ignored, so the two blows below begin from full health.
    m.ReceiveDamage(1000.0f, {}, 0.0f);  // the battle is not running yet
    EXPECT_FALSE(m.isDead);

    f.Start();
    // Set by hand so that the check after death can see it cleared.
    m.hasCameraOnHead = true;
    m.ReceiveDamage(60.0f, {}, 0.0f);
    EXPECT_FALSE(m.isDead);
    // 60 + 40 takes exactly the 100 health: reaching 0 is death, without having to go below it.
    m.ReceiveDamage(40.0f, {}, 0.0f);
    EXPECT_TRUE(m.isDead);
    EXPECT_EQ(m.m_health, 0.0f);
    EXPECT_EQ(m.currentMovementState, MovementState::DEAD);
    EXPECT_FALSE(m.hasCameraOnHead);
    // A dead unit no longer collides, and its body is kinematic, so physics forces don't move it.
    EXPECT_FALSE(m.thisColliders.front()->enabled());
    EXPECT_TRUE(red.referencesManager->thisRB->isKinematic());
    EXPECT_EQ(f.gc->enemyBotsDied, 1);

    m.ReceiveDamage(100.0f, {}, 0.0f);
    // Calling Die directly must be ignored as well. A second report would count the unit twice in
    // enemyBotsDied.
    m.Die({}, 0.0f);
    EXPECT_EQ(f.gc->enemyBotsDied, 1);  // reported once
    EXPECT_EQ(m.m_health, 0.0f);
}

TEST(StateMachine, LivingUnitsStandWhileTheBattleIsNotRunning) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {2, 0, 0});
    BotInfo& other = f.AddUnit("R2", false, {2, 0, 4});
    f.Start();
    // Without this wait the unit would still be holding its first blow and the ATTACK check would
    // fail.
    f.Run(BotMovement::kMaxReaction + 0.125f);  // past the reaction time
    ASSERT_EQ(BattleFixture::Move(blue).currentMovementState, MovementState::ATTACK);
    // Killed before the battle ends, to show that the switch to IDLE passes over the dead.
    BattleFixture::Kill(other);
    f.gc->RushGameOver(BattleResult::Win);
    f.Frames(1);
    EXPECT_EQ(BattleFixture::Move(blue).currentMovementState, MovementState::IDLE);
    EXPECT_EQ(BattleFixture::Move(red).currentMovementState, MovementState::IDLE);
    EXPECT_EQ(BattleFixture::Move(other).currentMovementState, MovementState::DEAD);
}

TEST(StateMachine, ResetVariablesMakesADeadUnitFresh) {
    // Death makes the body kinematic. The reset undoes that, unless keepKinematic asks for it to
    // stay; each pass uses a new battle.
    for (bool keepKinematic : {false, true}) {
        BattleFixture f;
        BotInfo& red = f.AddUnit("R", false, {2, 0, 0});
        f.AddUnit("B", true, {0, 0, 0});
        BotMovement& m = BattleFixture::Move(red);
        f.Start();
        // One frame lets the unit pick a target, so the reset has something to clear.
        f.Frames(1);
        ASSERT_NE(m.targetEnemy.Get(), nullptr);
        BattleFixture::Kill(red);
        m.keepKinematic = keepKinematic;
        m.ResetVariables();
        EXPECT_FALSE(m.isDead);
        EXPECT_EQ(m.currentMovementState, MovementState::IDLE);
        // m_health is what the unit has left, health its full amount.
        EXPECT_EQ(m.m_health, m.health);
        EXPECT_EQ(m.targetEnemy.Get(), nullptr);
        EXPECT_TRUE(m.thisColliders.front()->enabled());
        EXPECT_EQ(red.referencesManager->thisRB->isKinematic(), keepKinematic);
    }
}

struct AttackIdCase {
    std::vector<float> reaches;
    float distance;
    int expected;
};
// GetAttackID counts variants from 1. With reaches 4 and 2, a distance of 1.5 is covered by both
// and the last one wins, giving 2; 3 is covered by the first only, giving 1; 5 by neither, giving
// 0. A unit without variants gets -1.
class AttackId : public ::testing::TestWithParam<AttackIdCase> {};

TEST_P(AttackId, IsTheLastVariantWhoseReachCoversTheDistance) {
    BattleFixture f;
    BotMovement& m = BattleFixture::Move(f.AddUnit("B", true, {0, 0, 0}));
    for (float r : GetParam().reaches) m.attackDistances.push_back({r});
    // Written directly, as the battle isn't started and no target has been measured.
    m.distanceFromTarget = GetParam().distance;
    EXPECT_EQ(m.GetAttackID(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackId,
                         ::testing::Values(AttackIdCase{{4, 2}, 1.5f, 2}, AttackIdCase{{4, 2}, 3.0f, 1},
                                           AttackIdCase{{4, 2}, 5.0f, 0}, AttackIdCase{{}, 1.0f, -1}));
