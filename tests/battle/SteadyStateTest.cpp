#include <gtest/gtest.h>

#include <utility>

#include "support/CountingAllocator.h"
#include "battle/BattleFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "weapons/WeaponSideEffects.h"

// Counts every allocation of this test program, to show that a running battle makes none.

using namespace rf;
using namespace rf::test;

// 12 v 10 (the all-pairs sweep) and 60 v 58 (the grid sweep).
class SteadyBattle : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SteadyBattle, ARunningBattleAllocatesNothingPerFrame) {
    BattleFixture f;
    f.AddRow("B", true, GetParam().first, -3.0f, {.timeBetweenAttacks = 1.0f});
    f.AddRow("R", false, GetParam().second, 3.0f, {.timeBetweenAttacks = 1.0f});
    f.Start();
    f.Frames(30);  // warm-up: routine frames, contact buffers and the like reach their size
    const long before = rf::test::AllocationCount();
    const uint64_t pairsBefore = f.gc->pairEvaluations;
    f.Frames(120);
    EXPECT_EQ(rf::test::AllocationCount() - before, 0);
    EXPECT_TRUE(f.gc->canPlay);
    EXPECT_GT(f.gc->pairEvaluations - pairsBefore, 0u);  // the sweeps did run meanwhile
}

INSTANTIATE_TEST_SUITE_P(Sizes, SteadyBattle, ::testing::Values(std::pair{12, 10}, std::pair{60, 58}));

TEST(SteadyState, AFlightAllocatesNothingPerFrameOnceOneHasFlown) {
    BattleFixture f;
    BotInfo& flyer = f.AddUnit("Flyer", true, {-40, 0, 0}, {.canFly = true});
    f.AddRow("R", false, 5, 31.25f);
    f.Start();
    BotMovement& m = BattleFixture::Move(flyer);
    auto flyAndLand = [&] {
        m.StartFlying();
        for (int n = 0; n < 600 && m.currentMovementState == MovementState::FLY; ++n) f.Frames(1);
    };
    flyAndLand();  // warm-up: the tween pool, the route and the heat map reach their size
    ASSERT_EQ(m.currentMovementState, MovementState::IDLE);
    flyer.unitObject->transform().SetPosition({-40, 0, 0});  // back where the route starts
    m.StartFlying();
    ASSERT_EQ(m.currentMovementState, MovementState::FLY);
    f.Frames(2);
    const long before = rf::test::AllocationCount();
    f.Frames(120);  // on route
    EXPECT_EQ(rf::test::AllocationCount() - before, 0);
    EXPECT_EQ(m.currentMovementState, MovementState::FLY);
}

// Weapon side effects started again and again (pulse, sound with its delayed stop, particle)
// allocate nothing once their tweens, routines and particles have been made.
TEST(SteadyState, RepeatedWeaponSideEffectsAllocateNothing) {
    BattleFixture f;
    GameObject& weapon = f.world.CreateObject("Weapon");
    Transform& part = f.world.CreateObject("Orb", &weapon.transform()).transform();
    AudioSource& sound = weapon.AddComponent<AudioSource>();
    sound.clip = {"Whirr", 0.3f};
    ParticleSystem& spark = f.world.CreateObject("Spark", &weapon.transform()).AddComponent<ParticleSystem>();
    spark.emission.bursts = {{0.0f, 8}};
    spark.emission.maxParticles = 16;
    WeaponSideEffects& fx = weapon.AddComponent<WeaponSideEffects>();
    fx.scale = true;
    fx.m_parent = &part;
    fx.scaleTarget = {2, 2, 2};
    fx.playSound = true;
    fx.sound = &sound;
    fx.time = 0.2f;
    fx.playParticle = true;
    fx.particlePlayer = &spark;
    fx.InitBot(nullptr, true);
    f.AddRow("B", true, 2, -30.0f);
    f.AddRow("R", false, 2, 30.0f);
    f.Start();
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 10 == 0) fx.DoSideEffects_OnStart();
            f.world.StepFrame(1.0f / 60.0f);
        }
    };
    play(60);
    const long before = rf::test::AllocationCount();
    play(120);
    EXPECT_EQ(rf::test::AllocationCount() - before, 0);
    EXPECT_EQ(fx.pulseCount(), 18);
}
