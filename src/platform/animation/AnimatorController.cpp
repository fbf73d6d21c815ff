/*
 * Turns an authored controller definition into a compact shared controller and answers index
 * lookups on it. Build runs a Builder over the definition: parameters and clips first, then the
 * nested state machines are flattened into arrays, and only then are states, machines and
 * any-state transitions compiled, because these refer to one another by name. Cross references end
 * up as indices, and transition and condition lists as contiguous runs in two shared arrays.
 * Problems are collected as lines starting with the path of the faulty entry, and work goes on
 * after each one, so one run can report many. A single new error makes Build return null instead
 * of a partly filled controller.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/animation/AnimatorHash.h"

namespace rf {

namespace {

// Word for a parameter type in error messages. A value outside the enumerators falls out of the
// switch and gives "?".
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

const char* ModeName(AnimatorConditionMode m) {
    switch (m) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// Decides which tests a parameter type accepts. Floats get no Equals or NotEqual, and a trigger
// can only be tested for being set. An unlisted type fits nothing, so its conditions are reported
// as errors.
bool ModeFits(AnimatorParameterType t, AnimatorConditionMode m) {
    using M = AnimatorConditionMode;
    switch (t) {
        case AnimatorParameterType::Bool:
            return m == M::If || m == M::IfNot;
        case AnimatorParameterType::Trigger:
            return m == M::If;
        case AnimatorParameterType::Int:
            return m == M::Greater || m == M::Less || m == M::Equals || m == M::NotEqual;
        case AnimatorParameterType::Float:
            return m == M::Greater || m == M::Less;
    }
    return false;
}

// Where a transition list sits; decides what it may contain and where its exit leads.
enum class TransitionKind { State, AnyState, Entry, Exit };

}  // namespace

class AnimatorController::Builder {
public:
    Builder(const AnimatorControllerDef& def, AnimatorController& out, std::vector<std::string>& errors)
        : def_(def), out_(out), errors_(errors) {}

    // The order matters. Conditions look up parameters, states look up clips, and a transition may
    // name a state that comes later in the definition, so names and indices must exist before the
    // first transition is compiled. After Flatten the state and machine arrays no longer grow,
    // which keeps indices and references into them valid.
    void Run() {
        out_.name_ = def_.name;
        Parameters();
        Clips();
        Flatten(def_.baseLayer, -1, "baseLayer");
        for (size_t i = 0; i < out_.states_.size(); ++i) CompileState(static_cast<int>(i));
        for (size_t i = 0; i < out_.machines_.size(); ++i) CompileMachine(static_cast<int>(i));
        out_.anyState_ = CompileList(def_.anyStateTransitions, "anyStateTransitions", TransitionKind::AnyState, 0);
    }

private:
    // What a name stands for: the kind tells whether the index points into the state array or the
    // machine array.
    struct Named {
        AnimatorController::Target kind;
        int index;
    };

    void Error(const std::string& line) { errors_.push_back(line); }

    // Fills the parameter array in definition order. Lookups go by hash alone, so two names with
    // one hash are rejected just like a repeated name, with a different message for each case.
    void Parameters() {
        std::unordered_map<int, std::string> byHash;
        for (size_t i = 0; i < def_.parameters.size(); ++i) {
            const AnimatorParameterDef& p = def_.parameters[i];
            std::string at = "parameters[" + std::to_string(i) + "]";
            if (p.name.empty()) {
                Error(at + ".name: missing");
                continue;
            }
            int hash = AnimatorStringToHash(p.name);
            if (auto it = byHash.find(hash); it != byHash.end()) {
                if (it->second == p.name)
                    Error(at + ".name: \"" + p.name + "\" is declared twice");
                else
                    Error(at + ".name: \"" + p.name + "\" has the same hash as \"" + it->second + "\"");
                continue;
            }
            byHash.emplace(hash, p.name);
            // The parameter is still added after this error, so conditions naming it do not also
            // report it as unknown.
            if (p.type == AnimatorParameterType::Float && !std::isfinite(p.defaultFloat))
                Error(at + ".defaultFloat: must be a finite number");
            Parameter q;
            q.name = p.name;
            q.hash = hash;
            q.type = p.type;
            q.defaultFloat = p.type == AnimatorParameterType::Float ? p.defaultFloat : 0.0f;
            // Only the default that matches the type is taken over; a bool becomes 1 or 0, and a
            // trigger starts at 0, that is not set, whatever the definition gives.
            q.defaultInt = p.type == AnimatorParameterType::Int    ? p.defaultInt
                           : p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1 : 0)
                                                                   : 0;
            out_.parameters_.push_back(std::move(q));
        }
    }

    // Compiles the clips in definition order, all against the one bone list of the controller. A
    // clip is added even when it had errors, so clip indices match the definition.
    void Clips() {
        for (size_t i = 0; i < def_.clips.size(); ++i) {
            std::string at = "clips[" + std::to_string(i) + "]";
            const AnimationClipDef& c = def_.clips[i];
            // Runs before the clip is added, so the search sees only earlier clips and cannot find
            // this one.
            if (!c.name.empty() && out_.FindClip(c.name) >= 0)
                Error(at + ".name: \"" + c.name + "\" is declared twice");
            AnimationClip clip;
            AnimationClip::Compile(c, at, out_.bones_, errors_, clip);
            out_.clips_.push_back(std::move(clip));
        }
    }

    // Claims a name for a state or machine. Both kinds share one namespace, because a transition's
    // destination is given by name only and must mean one thing.
    bool Register(const std::string& name, const std::string& at, Named what) {
        if (name.empty()) {
            Error(at + ".name: missing");
            return false;
        }
        if (!names_.emplace(name, what).second) {
            Error(at + ".name: \"" + name + "\" is used by another state or state machine");
            return false;
        }
        // States are played and reported by hash, so two names must not share one.
        auto [it, fresh] = nameHashes_.emplace(AnimatorStringToHash(name), name);
        if (!fresh) {
            Error(at + ".name: \"" + name + "\" has the same hash as \"" + it->second + "\"");
            return false;
        }
        return true;
    }

    // Adds a machine, then its states, then its nested machines depth first. The base layer
    // therefore gets index 0, and a parent's index is below those of its children. With states A
    // and B in the base layer and a nested machine S holding C, the machines are base 0 and S 1,
    // the states A 0, B 1 and C 2.
    void Flatten(const AnimatorStateMachineDef& m, int parent, const std::string& at) {
        int index = static_cast<int>(out_.machines_.size());
        Machine machine;
        machine.name = m.name.empty() && parent < 0 ? std::string("Base Layer") : m.name;
        machine.hash = AnimatorStringToHash(machine.name);
        machine.parent = parent;
        out_.machines_.push_back(std::move(machine));
        machineDefs_.push_back({&m, at});
        Register(out_.machines_.back().name, at, {Target::Machine, index});
        for (size_t i = 0; i < m.states.size(); ++i) {
            const AnimatorStateDef& s = m.states[i];
            std::string sat = at + ".states[" + std::to_string(i) + "]";
            int si = static_cast<int>(out_.states_.size());
            State state;
            state.name = s.name;
            state.hash = AnimatorStringToHash(s.name);
            state.machine = index;
            // Added before the name is checked, so the state array and stateDefs_ stay in step
            // even when the name is refused.
            out_.states_.push_back(std::move(state));
            stateDefs_.push_back({&s, sat});
            Register(s.name, sat, {Target::State, si});
        }
        for (size_t i = 0; i < m.stateMachines.size(); ++i)
            Flatten(m.stateMachines[i], index, at + ".stateMachines[" + std::to_string(i) + "]");
    }

    // Resolves the clip, speed and speed parameter of one state and compiles its own transitions.
    // A state without a clip keeps the default length and loop setting.
    void CompileState(int si) {
        const AnimatorStateDef& s = *stateDefs_[si].def;
        const std::string& at = stateDefs_[si].path;
        State& st = out_.states_[si];
        if (!s.clip.empty()) {
            st.clip = out_.FindClip(s.clip);
            if (st.clip < 0) Error(at + ".clip: unknown clip \"" + s.clip + "\"");
        }
        if (st.clip >= 0) {
            const AnimationClip& c = out_.clips_[st.clip];
            st.length = c.length();
            st.loop = c.isLooping();
        }
        // The finite test is needed beside the comparison, since NaN < 0 is false and would pass.
        if (!std::isfinite(s.speed) || s.speed < 0.0f)
            Error(at + ".speed: must be a number >= 0");
        else
            st.speed = s.speed;
        if (!s.speedParameter.empty()) {
            st.speedParameter = out_.FindParameter(AnimatorStringToHash(s.speedParameter));
            if (st.speedParameter < 0)
                Error(at + ".speedParameter: unknown parameter \"" + s.speedParameter + "\"");
            else if (out_.parameters_[st.speedParameter].type != AnimatorParameterType::Float)
                Error(at + ".speedParameter: \"" + s.speedParameter + "\" is not a float parameter");
        }
        out_.states_[si].transitions =
            CompileList(s.transitions, at + ".transitions", TransitionKind::State, st.machine);
    }

    // Resolves a machine's default target and its entry and exit lists. The default may be a state
    // or a nested machine, but must sit directly in this machine.
    void CompileMachine(int mi) {
        const AnimatorStateMachineDef& m = *machineDefs_[mi].def;
        const std::string& at = machineDefs_[mi].path;
        if (m.states.empty() && m.stateMachines.empty()) Error(at + ": has no states");
        if (m.defaultState.empty()) {
            // An empty machine has already been reported above, so a missing default is not
            // reported a second time.
            if (!m.states.empty() || !m.stateMachines.empty()) Error(at + ".defaultState: missing");
        } else if (auto it = names_.find(m.defaultState); it == names_.end() || !DirectlyInside(it->second, mi)) {
            Error(at + ".defaultState: \"" + m.defaultState + "\" is not a state or state machine of \"" +
                  out_.machines_[mi].name + "\"");
        } else {
            out_.machines_[mi].defaultTarget = it->second.kind;
            out_.machines_[mi].defaultIndex = it->second.index;
        }
        // Entry and exit lists are compiled one after the other, never interleaved, so each
        // remains one unbroken run.
        Range entry = CompileList(m.entryTransitions, at + ".entryTransitions", TransitionKind::Entry, mi);
        if (mi == 0 && !m.exitTransitions.empty()) Error(at + ".exitTransitions: the base layer has no parent");
        Range exit =
            mi == 0 ? Range{} : CompileList(m.exitTransitions, at + ".exitTransitions", TransitionKind::Exit, mi);
        out_.machines_[mi].entryTransitions = entry;
        out_.machines_[mi].exitTransitions = exit;
    }

    // True for direct children only; a state two levels down does not count, nor does the machine
    // itself, as it is not its own parent.
    bool DirectlyInside(Named n, int machine) const {
        if (n.kind == Target::State) return out_.states_[n.index].machine == machine;
        return out_.machines_[n.index].parent == machine;
    }

    // Appends a list to the shared transition array and returns its start and count. Order is
    // kept, as the first transition that holds wins. A transition with errors is left out of the
    // count: with 4 already stored and one of three failing, the run starts at 4 and counts 2.
    Range CompileList(const std::vector<AnimatorTransitionDef>& list, const std::string& at, TransitionKind kind,
                      int machine) {
        Range r{static_cast<uint32_t>(out_.transitions_.size()), 0};
        for (size_t i = 0; i < list.size(); ++i) {
            Transition t;
            if (CompileTransition(list[i], at + "[" + std::to_string(i) + "]", kind, machine, t)) {
                out_.transitions_.push_back(t);
                ++r.count;
            }
        }
        return r;
    }

    // Checks one transition and fills t, returning true only if it added no error. `machine` is
    // the machine holding the source state, or the one owning the entry or exit list; for
    // any-state transitions it plays no part in a valid result.
    bool CompileTransition(const AnimatorTransitionDef& d, const std::string& at, TransitionKind kind, int machine,
                           Transition& t) {
        const size_t before = errors_.size();
        if (d.toExit) {
            if (!d.destination.empty()) Error(at + ".destination: must be empty when toExit is set");
            if (kind == TransitionKind::AnyState || kind == TransitionKind::Entry)
                Error(at + ".toExit: not allowed on this transition");
            t.target = Target::Exit;
            // The index names the machine being left. For a state in machine 2, whose parent is 0,
            // it is 2. An exit transition of machine 2 has already left that machine, so going to
            // the exit again means leaving its parent, 0. The base layer never compiles an exit
            // list, so the parent is not -1 here.
            t.index = kind == TransitionKind::Exit ? out_.machines_[machine].parent : machine;
        } else if (d.destination.empty()) {
            Error(at + ".destination: missing");
        } else if (auto it = names_.find(d.destination); it == names_.end()) {
            // Entry transitions may only go to direct children. Together with the same rule for
            // defaults, this makes entering a machine go down one level at a time, so it must end
            // at a state and cannot circle. Other transitions may name any state or machine of the
            // controller.
            Error(at + ".destination: unknown state or state machine \"" + d.destination + "\"");
        } else if (kind == TransitionKind::Entry && !DirectlyInside(it->second, machine)) {
            Error(at + ".destination: \"" + d.destination + "\" is not inside \"" + out_.machines_[machine].name +
                  "\"");
        } else {
            t.target = it->second.kind;
            t.index = it->second.index;
        }

        if (d.hasExitTime) {
            if (kind != TransitionKind::State)
                Error(at + ".hasExitTime: only transitions of a state have an exit time");
            else if (!std::isfinite(d.exitTime) || d.exitTime < 0.0f)
                Error(at + ".exitTime: must be a number >= 0");
        }
        if (!std::isfinite(d.duration) || d.duration < 0.0f) Error(at + ".duration: must be a number >= 0");
        if (!std::isfinite(d.offset) || d.offset < 0.0f || d.offset > 1.0f) Error(at + ".offset: must be in [0, 1]");
        // Without a condition or exit time such a transition would hold at every check and leave
        // the state at once. Any-state transitions cannot have an exit time, so they need a
        // condition. Entry and exit transitions may go without, and then serve as a catch-all for
        // the ones before them.
        if ((kind == TransitionKind::State || kind == TransitionKind::AnyState) && d.conditions.empty() &&
            !d.hasExitTime)
            Error(at + ": needs a condition or an exit time");

        // Conditions go to the end of one shared array, so a start and a count describe them. With
        // 5 stored and two added here, the start is 5 and the count 2.
        t.firstCondition = static_cast<uint32_t>(out_.conditions_.size());
        for (size_t i = 0; i < d.conditions.size(); ++i) {
            const AnimatorConditionDef& c = d.conditions[i];
            std::string cat = at + ".conditions[" + std::to_string(i) + "]";
            int p = out_.FindParameter(AnimatorStringToHash(c.parameter));
            if (c.parameter.empty()) {
                Error(cat + ".parameter: missing");
                continue;
            }
            if (p < 0) {
                Error(cat + ".parameter: unknown parameter \"" + c.parameter + "\"");
                continue;
            }
            AnimatorParameterType type = out_.parameters_[p].type;
            if (!ModeFits(type, c.mode)) {
                Error(cat + ".mode: " + ModeName(c.mode) + " does not apply to the " + TypeName(type) +
                      " parameter \"" + c.parameter + "\"");
                continue;
            }
            if (!std::isfinite(c.threshold)) Error(cat + ".threshold: must be a finite number");
            // An int parameter takes 3.0 but not 2.5, which would otherwise be rounded silently to
            // 3 below.
            if (type == AnimatorParameterType::Int && std::isfinite(c.threshold) &&
                std::round(c.threshold) != c.threshold)
                Error(cat + ".threshold: must be a whole number for the int parameter \"" + c.parameter + "\"");
            Condition k;
            k.parameter = p;
            k.mode = c.mode;
            k.threshold = c.threshold;
            // Rounding a NaN or infinity to an integer has no defined result, so 0 is stored; the
            // error above already fails the build. The rounded value is filled in for other types
            // too, beside the exact threshold.
            k.intThreshold = std::isfinite(c.threshold) ? static_cast<int>(std::lround(c.threshold)) : 0;
            out_.conditions_.push_back(k);
        }
        t.conditionCount = static_cast<uint32_t>(out_.conditions_.size()) - t.firstCondition;
        t.hasExitTime = d.hasExitTime && kind == TransitionKind::State;
        t.exitTime = d.exitTime;
        t.duration = d.duration;
        t.offset = d.offset;
        t.canTransitionToSelf = d.canTransitionToSelf;
        // The error list is shared by the whole build, so only its growth since the start of this
        // call tells whether this transition is good.
        return errors_.size() == before;
    }

    // Pairs a definition with its path for error messages, so the compile steps can go through the
    // flattened arrays without walking the nested definition again.
    template <class D>
    struct Source {
        const D* def;
        std::string path;
    };

    // Held by reference, and the Source entries below point into it, so the definition must
    // outlive the builder and stay unchanged while it runs.
    const AnimatorControllerDef& def_;
    AnimatorController& out_;
    std::vector<std::string>& errors_;
    std::unordered_map<std::string, Named> names_;
    std::unordered_map<int, std::string> nameHashes_;
    // Parallel to the machine array: entry i is the definition of machine i. stateDefs_ does the
    // same for states.
    std::vector<Source<AnimatorStateMachineDef>> machineDefs_;
    std::vector<Source<AnimatorStateDef>> stateDefs_;
};

// New errors are appended to the caller's list, and what it held before is kept and does not count
// as a failure. Without a list the messages are dropped, and null alone tells of the failure.
std::shared_ptr<const AnimatorController> AnimatorController::Build(const AnimatorControllerDef& def,
                                                                    std::vector<std::string>* errors) {
    std::vector<std::string> local;
    std::vector<std::string>& sink = errors ? *errors : local;
    const size_t before = sink.size();
    auto out = std::make_shared<AnimatorController>();
    Builder(def, *out, sink).Run();
    if (sink.size() != before) return nullptr;
    return out;
}

// Linear search by name hash, giving -1 when nothing matches. Hashes are unique in a built
// controller, so there is at most one match; the state and machine searches below work alike.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindMachine(int hash) const {
    for (size_t i = 0; i < machines_.size(); ++i)
        if (machines_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Compares the names themselves, not hashes, and gives the first match or -1.
int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name() == name) return static_cast<int>(i);
    return -1;
}

// Climbs from the machine holding the state through its parents until the base layer's parent, -1,
// ends the loop. A state in machine 2, with parents 1 and then 0, is inside all three. `state`
// must be a valid index; it is not checked.
bool AnimatorController::IsInside(int state, int machine) const {
    for (int m = states_[state].machine; m >= 0; m = machines_[m].parent)
        if (m == machine) return true;
    return false;
}

}  // namespace rf
