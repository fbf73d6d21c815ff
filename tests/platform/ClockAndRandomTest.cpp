/*
 * Checks the world's clock and the random source that game code draws on. The clock test counts a
 * behaviour's fixed steps while whole frames are stepped at time scales 1, 2 and 0 in turn, so its
 * totals build on each other. The random test compares sequences by seed, then samples both kinds
 * of range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/World.h"

using namespace rf;

TEST(Clock, FixedStepsFollowGameTimeNotFrames) {
    World world;
    struct Counter : Behaviour<Counter> {
        int steps = 0;
        float lastDelta = 0;
        void FixedUpdate() override {
            ++steps;
            lastDelta = world().clock().deltaTime();
        }
    };
    auto& c = world.CreateObject("C").AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) world.StepFrame();  // one game second at 60 frames a second
    // One second in steps of 0.02 gives 50. At double scale the next 60 frames cover two seconds
    // and add 100, making 150.
    EXPECT_EQ(c.steps, 50);
    EXPECT_FLOAT_EQ(c.lastDelta, 0.02f);
    EXPECT_NEAR(world.clock().time(), 1.0f, 1e-6f);
    world.clock().SetTimeScale(2.0f);
    for (int i = 0; i < 60; ++i) world.StepFrame();
    EXPECT_EQ(c.steps, 150);
    world.clock().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) world.StepFrame();
    EXPECT_EQ(c.steps, 150);
    // Frames are counted even while time stands still: three runs of 60.
    EXPECT_EQ(world.clock().frameCount(), 180u);
}

TEST(RandomSource, RangesAndRepeatability) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    Random r(7);
    bool sawLow = false, sawHigh = false;
    // With this many draws from three values, missing 0 or 2 by chance is practically impossible.
    for (int i = 0; i < 200000; ++i) {
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        int k = r.Range(0, 3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);  // the upper end is excluded
        sawLow |= k == 0;
        sawHigh |= k == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);   // empty range gives a
    EXPECT_EQ(r.Range(5, 1), 5);
    EXPECT_FLOAT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}
