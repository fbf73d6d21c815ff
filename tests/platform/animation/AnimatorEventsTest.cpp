// Animation events: exactly once per pass over their time, whatever the step length.
#include <gtest/gtest.h>

#include "AnimatorTestRig.h"

using namespace rf;
using namespace rf::animtest;

namespace {

// One row of the table below: a clip's events, how fast time runs, and the names that must arrive,
// in firing order. Clip time covered is multiplier * timeScale * dt * frames, in a clip 1 s long.
struct EventCase {
    const char* label;
    bool loop;
    std::vector<AnimationEventDef> events;
    float multiplier;  // "AttackSpeedMultiplier"
    float timeScale;
    float dt;  // real seconds per frame
    int frames;
    std::vector<std::string> expected;
};

AnimatorControllerDef OneClip(bool loop, std::vector<AnimationEventDef> events) {
    AnimatorControllerDef def;
    AnimatorParameterDef mult = Param("AttackSpeedMultiplier", AnimatorParameterType::Float);
    // Drives the state's speed through speedParameter below. At 1, a test that never sets it plays
    // one clip second per world second.
    mult.defaultFloat = 1.0f;
    def.parameters = {mult};
    def.clips = {Clip("Swing", 1.0f, loop, std::move(events))};
    AnimatorStateDef s = State("Attack", "Swing");
    s.speedParameter = "AttackSpeedMultiplier";
    def.baseLayer.states = {s};
    def.baseLayer.defaultState = "Attack";
    return def;
}

}  // namespace

TEST(AnimatorEvents, FireOncePerPassOverTheirTime) {
    // Worked through: steps of 0.3 cross 0.5 between 0.3 and 0.6. Time scale 13 makes one step of
    // 3.25 s, which passes 0.5, 1.5 and 2.5. Eight steps of 0.25 end exactly on 2.0, where the
    // second pass gives its End and the third already its Start, hence five names. Multiplier 2
    // covers 2.0 in four frames and meets 0.75 and 1.75.
    const std::vector<EventCase> cases = {
        {"a frame steps over the event", true, {{0.5f, "Hit", 0}}, 1, 1, 0.3f, 3, {"Hit"}},
        {"a frame lands exactly on the event", true, {{0.5f, "Hit", 0}}, 1, 1, 0.25f, 3, {"Hit"}},
        {"one step wraps the loop three times (time scale 13)",
         true,
         {{0.5f, "Hit", 0}},
         1,
         13,
         0.25f,
         1,
         {"Hit", "Hit", "Hit"}},
        {"start and end of a loop fire once per pass",
         true,
         {{0.0f, "Start", 0}, {1.0f, "End", 0}},
         1,
         1,
         0.25f,
         8,
         {"Start", "End", "Start", "End", "Start"}},
        {"a clip that does not loop fires start and end once",
         false,
         {{0.0f, "Start", 0}, {1.0f, "End", 0}},
         1,
         1,
         0.25f,
         8,
         {"Start", "End"}},
        {"one step far past the end of a clip that does not loop",
         false,
         {{0.5f, "Mid", 0}, {1.0f, "End", 0}},
         1,
         20,
         0.25f,
         1,
         {"Mid", "End"}},
        {"speed multiplier 2 from the float parameter", true, {{0.75f, "Hit", 0}}, 2, 1, 0.25f, 4, {"Hit", "Hit"}},
        {"events at one time keep their listed order",
         true,
         {{0.5f, "B", 0}, {0.2f, "A", 0}, {0.5f, "C", 0}},
         1,
         1,
         0.25f,
         4,
         {"A", "B", "C"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(OneClip(c.loop, c.events));
        rig.animator.SetFloat("AttackSpeedMultiplier", c.multiplier);
        rig.world.clock().SetTimeScale(c.timeScale);
        // The clock scales dt, so the row's real seconds go in here unscaled.
        rig.Step(c.dt, c.frames);
        EXPECT_EQ(rig.log.names, c.expected);
    }
}

TEST(AnimatorEvents, MultiplierScalesStateTime) {
    Rig rig(OneClip(true, {{0.75f, "Hit", 7}}));
    rig.animator.SetFloat(Animator::StringToHash("AttackSpeedMultiplier"), 2.0f);
    // Three steps of 0.25 at speed 2 make 1.5 s of state time: the event at 0.75 is passed once,
    // and its next turn at 1.75 is not reached.
    rig.Step(0.25f, 3);
    AnimatorStateInfo info = rig.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Attack"));
    // Normalized time keeps counting whole passes of a loop: 1.5 means halfway through the second.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_EQ(rig.log.args, (std::vector<int>{7}));
}

TEST(AnimatorEvents, EveryReceiverOnTheObjectGetsTheEventAndOnlyThere) {
    Rig rig(OneClip(true, {{0.5f, "AnimationEvent_AttackLanded", 1}}));
    EventLog& second = rig.unit.AddComponent<EventLog>();
    EventLog& onChild = rig.hips.gameObject().AddComponent<EventLog>();
    // This receiver declines the event, yet must still be given it, and the other receiver's
    // acceptance is enough to keep the unhandled count at zero.
    second.handles = false;
    second.onEvent = [&](const AnimationEvent& e) {
        // These checks run only if the callback does; the look at second.args further down proves
        // that it did.
        EXPECT_EQ(e.animator, &rig.animator);
        EXPECT_EQ(e.nameHash, Animator::StringToHash("AnimationEvent_AttackLanded"));
        EXPECT_FLOAT_EQ(e.time, 0.5f);
    };
    rig.Step(0.25f, 2);
    EXPECT_EQ(rig.log.names, (std::vector<std::string>{"AnimationEvent_AttackLanded"}));
    EXPECT_EQ(second.args, (std::vector<int>{1}));
    EXPECT_TRUE(onChild.names.empty());
    EXPECT_EQ(rig.animator.firedEventCount(), 1u);
    EXPECT_EQ(rig.animator.unhandledEventCount(), 0u);  // the first receiver handled it

    // Nobody handles it: counted each time, logged once.
    rig.log.handles = false;
    // Eight steps carry the state from 0.5 to 2.5, past the event at 1.5 and again at 2.5: two
    // unhandled events, but a single log line.
    rig.Step(0.25f, 8);
    EXPECT_EQ(rig.animator.unhandledEventCount(), 2u);
    int lines = 0;
    for (const auto& l : rig.world.log().Lines()) lines += l.find("AnimationEvent_AttackLanded") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Events are handed out while the advance is still under way, so a receiver may switch the
// animator off between two of them. The rest of that step is then dropped, not kept for later.
TEST(AnimatorEvents, AnEventThatDisablesTheAnimatorEndsTheAdvance) {
    Rig rig(OneClip(true, {{0.25f, "First", 0}, {0.5f, "Second", 0}}));
    rig.log.onEvent = [&](const AnimationEvent& e) {
        if (e.name == "First") rig.animator.SetEnabled(false);
    };
    rig.Step(0.75f);  // both lie in this step; the first switches the animator off
    EXPECT_EQ(rig.log.names, (std::vector<std::string>{"First"}));
    // A further second of frames would pass both events again if the animator were still running.
    rig.Step(0.25f, 4);
    EXPECT_EQ(rig.log.names.size(), 1u);
}
