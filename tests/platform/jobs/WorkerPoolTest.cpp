// The worker pool runs every chunk of a job exactly once, and Run returns only when all are done.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/jobs/WorkerPool.h"

using namespace rf;

TEST(WorkerPool, RunsEveryChunkOnceAndReturnsWhenAllAreDone) {
    for (int threads : {1, 2, 4, 7}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        for (int chunks : {0, 1, 2, 3, 15, 64, 1000}) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", chunks " + std::to_string(chunks));
            std::vector<int> runs(static_cast<size_t>(chunks), 0);
            // Many jobs in a row: a worker late for one job must not take chunks of the next.
            for (int job = 0; job < 50; ++job) {
                // Plain writes: each chunk owns its slot, and Run's return makes them visible.
                pool.Run(chunks, [&](int c) { runs[static_cast<size_t>(c)] += 1; });
            }
            for (int c = 0; c < chunks; ++c) ASSERT_EQ(runs[static_cast<size_t>(c)], 50) << "chunk " << c;
        }
    }
}

TEST(WorkerPool, OneThreadRunsTheChunksInOrderOnTheCaller) {
    WorkerPool pool(1);
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    pool.Run(5, [&](int c) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(c);
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(WorkerPool::MachineThreads(), 1);
}

// Two threads sharing one pool take turns; each gets all of its own chunks.
TEST(WorkerPool, CallersFromSeveralThreadsTakeTurns) {
    WorkerPool pool(3);
    auto caller = [&pool](std::vector<int>& runs) {
        for (int job = 0; job < 200; ++job) pool.Run(static_cast<int>(runs.size()), [&](int c) { ++runs[static_cast<size_t>(c)]; });
    };
    std::vector<int> a(17, 0), b(5, 0);
    std::thread other([&] { caller(b); });
    caller(a);
    other.join();
    EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0), 17 * 200);
    EXPECT_EQ(std::accumulate(b.begin(), b.end(), 0), 5 * 200);
    for (int n : a) EXPECT_EQ(n, 200);
    for (int n : b) EXPECT_EQ(n, 200);
}
