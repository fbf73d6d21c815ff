#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "battle/BattleFixture.h"

// Counts every allocation of this test program, to show that a running battle makes none.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace rf;
using namespace rf::test;

TEST(SteadyState, ARunningBattleAllocatesNothingPerFrame) {
    BattleFixture f;
    f.AddRow("B", true, 12, -3.0f, {.timeBetweenAttacks = 1.0f});
    f.AddRow("R", false, 10, 3.0f, {.timeBetweenAttacks = 1.0f});
    f.Start();
    f.Frames(30);  // warm-up: routine frames, contact buffers and the like reach their size
    const long before = g_allocations.load();
    const uint64_t pairsBefore = f.gc->pairEvaluations;
    f.Frames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(f.gc->canPlay);
    EXPECT_GT(f.gc->pairEvaluations - pairsBefore, 0u);  // the sweeps did run meanwhile
}
