/*
 * Tests RunInWorkerProcesses, which spreads numbered tasks over several processes and gathers
 * their string results in the parent. The cases cover result order and progress calls, isolation
 * of memory between worker and parent, and how a failed task is reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/process/WorkerProcesses.h"

using namespace rf;

TEST(WorkerProcesses, ResultsComeBackInTaskOrderForAnyNumberOfWorkers) {
    // Tasks take unequal times, so with several workers they finish out of order.
    auto work = [](int task) {
        // Sleeps 0 to 4 ms: task 1 waits 4 ms, task 2 waits 3.
        usleep(static_cast<useconds_t>((task * 7919) % 5) * 1000);
        // Every third task embeds a zero byte, so results must travel by length: task 3 returns
        // three bytes, '9', zero and 'x'.
        return std::to_string(task * task) + (task % 3 == 0 ? std::string("\0x", 2) : std::string());
    };
    std::vector<std::string> expected;
    for (int t = 0; t < 23; ++t) expected.push_back(work(t));
    // 40 covers having more workers than the 23 tasks.
    for (int jobs : {1, 3, 8, 40}) {
        std::vector<int> progress;
        WorkerRun run = RunInWorkerProcesses(23, jobs, work, [&](int done) { progress.push_back(done); });
        ASSERT_TRUE(run.ok()) << run.error;
        EXPECT_EQ(run.results, expected) << jobs << " workers";
        ASSERT_EQ(progress.size(), 23u);
        EXPECT_EQ(progress.back(), 23);
    }
    EXPECT_TRUE(RunInWorkerProcesses(0, 4, work).results.empty());
}

TEST(WorkerProcesses, WhatATaskDoesStaysInItsWorker) {
    int counter = 0;
    // The lambda captures by reference, yet each increment changes only the worker process's copy
    // of counter.
    WorkerRun run = RunInWorkerProcesses(6, 2, [&](int) { return std::to_string(++counter); });
    ASSERT_TRUE(run.ok()) << run.error;
    EXPECT_EQ(counter, 0);
    // Two workers each count their own tasks; no result exceeds the tasks one worker could run.
    for (const std::string& r : run.results) EXPECT_LE(std::stoi(r), 5);
}

TEST(WorkerProcesses, AFailingTaskOrAWorkerThatDiesIsAnErrorNamingTheTask) {
    WorkerRun thrown = RunInWorkerProcesses(10, 3, [](int task) -> std::string {
        if (task == 4) throw std::runtime_error("no template for Dragoon");
        return "ok";
    });
    EXPECT_FALSE(thrown.ok());
    EXPECT_NE(thrown.error.find("task 4 failed: no template for Dragoon"), std::string::npos) << thrown.error;
    EXPECT_TRUE(thrown.results.empty());

    WorkerRun died = RunInWorkerProcesses(10, 3, [](int task) -> std::string {
        // Unlike a throw, _exit ends the process at once without unwinding, so the parent has to
        // notice the death itself.
        if (task == 6) _exit(3);
        return "ok";
    });
    EXPECT_FALSE(died.ok());
    EXPECT_NE(died.error.find("ended during task 6"), std::string::npos) << died.error;
    // The parent carries on normally afterwards.
    EXPECT_TRUE(RunInWorkerProcesses(2, 2, [](int) { return std::string("x"); }).ok());
}
