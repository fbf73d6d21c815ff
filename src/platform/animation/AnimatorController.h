#pragma once
// A compiled animator controller: the parameters with their defaults, the clips, the bone names the
// clips key, and the state machines flattened into indexed states, machines and transitions. It is
// read-only and shared (std::shared_ptr<const AnimatorController>) by every animator that plays it,
// so copying a unit template never copies clips.
//
// Machine 0 is the base layer (the root); the others follow in depth-first order. A transition's
// target is a state, a machine (entered through its entry) or the exit of a machine.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorControllerDef.h"

namespace rf {

class AnimatorController {
public:
    enum class Target : uint8_t { State, Machine, Exit };

    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;  // also bools (0/1); triggers 0
    };
    struct Condition {
        int parameter = 0;  // index into parameters()
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
        int intThreshold = 0;
    };
    struct Transition {
        Target target = Target::State;
        int index = 0;  // state, machine, or for Exit the machine being left
        uint32_t firstCondition = 0;
        uint32_t conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    struct State {
        std::string name;
        int hash = 0;
        int machine = 0;
        int clip = -1;  // -1: no motion
        float speed = 1.0f;
        int speedParameter = -1;
        float length = 1.0f;  // the clip's length, 1 s without a clip
        bool loop = false;
        Range transitions;
    };
    struct Machine {
        std::string name;
        int hash = 0;
        int parent = -1;
        Target defaultTarget = Target::State;
        int defaultIndex = 0;
        Range entryTransitions;
        Range exitTransitions;
    };

    // Checks and compiles `def`. On any error returns null and appends one line per problem to
    // `errors` (each starting with the path of the bad field, e.g. "clips[2].events[0].time: …").
    static std::shared_ptr<const AnimatorController> Build(const AnimatorControllerDef& def,
                                                           std::vector<std::string>* errors = nullptr);

    const std::string& name() const { return name_; }
    std::span<const Parameter> parameters() const { return parameters_; }
    std::span<const State> states() const { return states_; }
    std::span<const Machine> machines() const { return machines_; }
    std::span<const AnimationClip> clips() const { return clips_; }
    // Names of every bone some clip keys; clip curves index into this list.
    std::span<const std::string> bones() const { return bones_; }

    // Index of the parameter / state / machine / clip with that hash or name, or -1.
    int FindParameter(int hash) const;
    int FindState(int hash) const;
    int FindMachine(int hash) const;
    int FindClip(std::string_view name) const;

    std::span<const Transition> TransitionsOf(Range r) const { return {transitions_.data() + r.first, r.count}; }
    std::span<const Transition> anyStateTransitions() const { return TransitionsOf(anyState_); }
    std::span<const Condition> ConditionsOf(const Transition& t) const {
        return {conditions_.data() + t.firstCondition, t.conditionCount};
    }
    // True when the state lies in `machine` or in a machine nested in it.
    bool IsInside(int state, int machine) const;

private:
    class Builder;
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<std::string> bones_;
    std::vector<State> states_;
    std::vector<Machine> machines_;
    std::vector<Transition> transitions_;
    std::vector<Condition> conditions_;
    Range anyState_;
};

}  // namespace rf
