#include <gtest/gtest.h>

#include "support/CountingAllocator.h"
#include "battle/BattleFixture.h"

// Counts every allocation of this test program, to show that a running battle makes none.

using namespace rf;
using namespace rf::test;

TEST(SteadyState, ARunningBattleAllocatesNothingPerFrame) {
    BattleFixture f;
    f.AddRow("B", true, 12, -3.0f, {.timeBetweenAttacks = 1.0f});
    f.AddRow("R", false, 10, 3.0f, {.timeBetweenAttacks = 1.0f});
    f.Start();
    f.Frames(30);  // warm-up: routine frames, contact buffers and the like reach their size
    const long before = rf::test::AllocationCount();
    const uint64_t pairsBefore = f.gc->pairEvaluations;
    f.Frames(120);
    EXPECT_EQ(rf::test::AllocationCount() - before, 0);
    EXPECT_TRUE(f.gc->canPlay);
    EXPECT_GT(f.gc->pairEvaluations - pairsBefore, 0u);  // the sweeps did run meanwhile
}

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
