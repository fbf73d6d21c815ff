/*
 * Checks routines started on a component: when their bodies run, how each kind of wait resumes and
 * what stops them. The routines report into their owner's log or ticks, and time moves only
 * through StepFrame, so results can be checked to the exact frame. Each test builds its own World,
 * where 60 frames make one second of game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"

using namespace rf;

namespace {

class Owner : public Behaviour<Owner> {
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;

    // The tag is taken by value so that the suspended routine owns it; a reference could outlive
    // the caller's string. The frame number in the last line lets tests check the time of resuming
    // as well as the order.
    Routine Waiter(std::string tag, float seconds) {
        log.push_back(tag + ":begin");
        co_await WaitSeconds{seconds};
        log.push_back(tag + ":end@" + std::to_string(world().clock().frameCount()));
    }
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Gate() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("gate");
    }
    Routine Inner() {
        log.push_back("inner:begin");
        co_await WaitSeconds{0.05f};
        log.push_back("inner:end");
    }
    Routine Outer() {
        log.push_back("outer:begin");
        co_await Inner();
        log.push_back("outer:end");
    }
    Routine SelfStopper() {
        log.push_back("self:begin");
        // Stopping itself doesn't cut the body off at this point: it runs on to its next wait and
        // is never resumed from there.
        StopRoutine("Self");
        log.push_back("self:still-runs-to-its-wait");
        co_await NextFrame{};
        log.push_back("self:never");
    }
};

Owner& MakeOwner(World& world) { return world.CreateObject("Owner").AddComponent<Owner>(); }

void Steps(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.StepFrame();
}

}  // namespace

TEST(Routines, BodyRunsAtOnceUpToItsFirstWaitAndResumesOnTime) {
    World world;
    Owner& o = MakeOwner(world);
    o.StartRoutine("W", o.Waiter("a", 0.5f));
    EXPECT_EQ(o.log, (std::vector<std::string>{"a:begin"}));
    Steps(world, 29);
    EXPECT_EQ(o.log.size(), 1u);
    world.StepFrame();  // frame 30: exactly 0.5 s of game time
    EXPECT_EQ(o.log.back(), "a:end@30");
    EXPECT_FALSE(o.IsRoutineRunning("W"));
}

TEST(Routines, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
    World world;
    Owner& o = MakeOwner(world);
    o.StartRoutine("W", o.Waiter("a", 0.1f));
    o.StartRoutine("T", o.Ticker());
    world.clock().SetTimeScale(0.0f);
    Steps(world, 100);
    EXPECT_EQ(o.log.size(), 1u);
    // One tick from the start call, which runs the body up to its first wait, and one for each of
    // the 100 frames.
    EXPECT_EQ(o.ticks, 101);
    world.clock().SetTimeScale(1.0f);
    // 0.1 s is 6 frames at full speed, so none of the 100 frozen frames may count towards the
    // wait.
    Steps(world, 6);
    EXPECT_EQ(o.log.size(), 2u);
}

TEST(Routines, StopByNameStopsAllOfThatNameAndIsHarmlessWhenNoneRuns) {
    World world;
    Owner& o = MakeOwner(world);
    o.StopRoutine("Nothing");  // harmless
    o.StartRoutine("W", o.Waiter("a", 0.1f));
    o.StartRoutine("W", o.Waiter("b", 0.1f));  // starting does not stop the first
    o.StartRoutine("X", o.Waiter("c", 0.1f));
    o.StopRoutine("W");
    Steps(world, 10);
    EXPECT_EQ(o.log, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "c:end@6"}));
}

TEST(Routines, EndWithTheirObjectAndNeverStartOnAnInactiveOne) {
    World world;
    Owner& o = MakeOwner(world);
    o.StartRoutine("T", o.Ticker());
    world.StepFrame();
    EXPECT_EQ(o.ticks, 2);
    o.gameObject().SetActive(false);
    EXPECT_FALSE(o.IsRoutineRunning("T"));
    o.StartRoutine("T", o.Ticker());  // dropped: the body never runs
    EXPECT_EQ(o.ticks, 2);
    o.gameObject().SetActive(true);
    Steps(world, 5);
    // Still the 2 ticks from before, one at the start and one from the single frame: switching the
    // object on again doesn't revive a routine.
    EXPECT_EQ(o.ticks, 2);
}

TEST(Routines, ConditionsNestingSelfStopAndDelayedCalls) {
    World world;
    Owner& o = MakeOwner(world);
    o.StartRoutine("G", o.Gate());
    Steps(world, 3);
    EXPECT_TRUE(o.log.empty());
    o.flag = true;
    world.StepFrame();
    EXPECT_EQ(o.log, (std::vector<std::string>{"gate"}));

    o.log.clear();
    o.StartRoutine("O", o.Outer());
    EXPECT_EQ(o.log, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    // Inner waits 0.05 s, which is 3 frames, and Outer must go on in the same frame in which Inner
    // ends.
    Steps(world, 3);
    EXPECT_EQ(o.log.back(), "outer:end");

    o.log.clear();
    o.StartRoutine("Self", o.SelfStopper());
    Steps(world, 3);
    EXPECT_EQ(o.log, (std::vector<std::string>{"self:begin", "self:still-runs-to-its-wait"}));

    int calls = 0;
    o.Invoke("Later", 0.1f, [&] { ++calls; });
    // Adds 100 so that a cancelled call that still ran would stand out from a second run of the
    // other one.
    o.Invoke("Cancelled", 0.1f, [&] { calls += 100; });
    o.StopRoutine("Cancelled");
    Steps(world, 10);
    EXPECT_EQ(calls, 1);
}
