/*
 * Builds controller definitions from nested calls and plays them on a small object in a world of
 * its own. Conditions go into transitions, transitions into states, and states, clips and
 * parameters into a definition, which is then built into a shared, read-only controller for the
 * animator. Tests set parameters on that animator, advance the world frame by frame and read back
 * the state, while two recording components note the callbacks they receive.
 */
#pragma once
// Small builders and a unit-like object for the animator tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateMachineListener.h"

namespace rf::animtest {

// Records every animation event it receives; `handles` decides its answer.
class EventLog : public Behaviour<EventLog>, public AnimationEventReceiver {
public:
    std::vector<std::string> names;
    std::vector<int> args;
    bool handles = true;
    // Optional. It runs after the event is recorded and before the answer is returned, so it can
    // still change `handles` for the same event.
    std::function<void(const AnimationEvent&)> onEvent;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        names.emplace_back(e.name);
        args.push_back(e.intParameter);
        if (onEvent) onEvent(e);
        return handles;
    }
};

// Records sub-state machine entries and sets "RandomAttackID" from a script of values.
class MachineLog : public Behaviour<MachineLog>, public AnimatorStateMachineListener {
public:
    std::vector<std::string> entered;
    std::vector<int> script;
    // Called before the machine picks its entry state, so the value set here already decides that
    // entry. Once the script is used up, the parameter keeps its last value.
    void OnStateMachineEnter(Animator& animator, std::string_view machine, int hash) override {
        EXPECT_EQ(hash, Animator::StringToHash(machine));
        entered.emplace_back(machine);
        if (!script.empty()) {
            animator.SetInteger("RandomAttackID", script.front());
            script.erase(script.begin());
        }
    }
};

inline AnimatorParameterDef Param(std::string name, AnimatorParameterType type) {
    AnimatorParameterDef p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

inline AnimationClipDef Clip(std::string name, float length, bool loop, std::vector<AnimationEventDef> events = {},
                             std::vector<AnimationBoneCurveDef> bones = {}) {
    AnimationClipDef c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    c.bones = std::move(bones);
    return c;
}

inline AnimatorStateDef State(std::string name, std::string clip = {},
                              std::vector<AnimatorTransitionDef> transitions = {}) {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.transitions = std::move(transitions);
    return s;
}

inline AnimatorConditionDef When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
    return AnimatorConditionDef{std::move(parameter), mode, threshold};
}

inline AnimatorTransitionDef To(std::string destination, std::vector<AnimatorConditionDef> conditions = {}) {
    AnimatorTransitionDef t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    return t;
}

// The conditions add to the exit time and do not replace it: both must be met. Without conditions
// the time alone is enough.
inline AnimatorTransitionDef AfterExitTime(std::string destination, float exitTime,
                                           std::vector<AnimatorConditionDef> conditions = {}) {
    AnimatorTransitionDef t = To(std::move(destination), std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// A negative exitTime means no exit time at all, while 0 counts as a real one. The destination
// stays unset because the enclosing machine's exit transitions choose where to go.
inline AnimatorTransitionDef ToExit(std::vector<AnimatorConditionDef> conditions = {}, float exitTime = -1.0f) {
    AnimatorTransitionDef t;
    t.toExit = true;
    t.conditions = std::move(conditions);
    if (exitTime >= 0.0f) {
        t.hasExitTime = true;
        t.exitTime = exitTime;
    }
    return t;
}

// A failed build marks the test as failed with all messages joined, but does not stop it, so the
// caller then receives a null controller. gtest's ASSERT macros cannot be used in a function that
// returns a value.
inline std::shared_ptr<const AnimatorController> BuildOrFail(const AnimatorControllerDef& def) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Build(def, &errors);
    std::string joined;
    for (const auto& e : errors) joined += e + "\n";
    EXPECT_TRUE(c) << joined;
    return c;
}

// A unit object "Unit" with bones "Hips" and "Hips/Arm", an event log, then the animator.
struct Rig {
    // Must stay the first member: the references below are initialised in declaration order from
    // objects this world creates, and arm also needs hips.
    World world;
    GameObject& unit;
    Transform& hips;
    Transform& arm;
    EventLog& log;
    Animator& animator;

    explicit Rig(const AnimatorControllerDef& def)
        : unit(world.CreateObject("Unit")),
          hips(world.CreateObject("Hips", &unit.transform()).transform()),
          arm(world.CreateObject("Arm", &hips).transform()),
          log(unit.AddComponent<EventLog>()),
          animator(unit.AddComponent<Animator>(BuildOrFail(def))) {
        world.log().SetEchoToStderr(false);
    }

    // Many short frames differ from one long one, since each frame gives transitions a new chance:
    // Step(0.1f, 3) can pass through several states.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.StepFrame(dt);
    }
    std::string state() const { return std::string(animator.currentStateName()); }
};

}  // namespace rf::animtest
