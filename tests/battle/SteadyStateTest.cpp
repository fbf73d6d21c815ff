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
