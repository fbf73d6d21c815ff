#pragma once
// State-machine animator of one scene object (a soldier, a mount, a machine, a crew member).
//
// It plays a shared AnimatorController: bool, int, float and trigger parameters addressed by the
// hash of their name (Animator::StringToHash), states playing clips, sub-state machines, and
// transitions on parameter conditions. Each frame the world's AnimatorSystem advances every enabled
// animator once, in creation order, after the timed routines (see AnimatorSystem.h). One advance:
//   1. nothing when the animator is disabled, its object inactive, or when it is not visible and
//      its culling mode is CullCompletely;
//   2. the current state's time moves by game dt × state speed × its speed parameter × speed();
//      every event the playhead passes fires once per pass over its time, in time order, to the
//      AnimationEventReceiver components of this object. A pass covers (previous time, new time];
//      a state just entered also fires the events at its start time. So an event at 0 fires at
//      the start of each pass, one at the clip end once per pass (once for a clip that does not
//      loop), and a step spanning several loops fires each event once per loop;
//   3. while a cross-fade runs (IsInTransition) its timer moves on by dt × speed() and no
//      transition is checked; otherwise transitions are checked once: the any-state transitions in
//      order, then the current state's own, and the first whose exit time and conditions hold is
//      taken, clearing the triggers its conditions use. A destination that is a state machine is
//      entered through its entry: listeners are told (AnimatorStateMachineListener), its entry
//      transitions are checked in order, else its default is taken, down to a state. A transition
//      to the exit leaves the machine: its exit transitions are checked in order, else the parent
//      starts again at its entry (the base layer starts again at its own). The new state starts
//      at the transition's offset; bones switch to it at once while the cross-fade timer runs;
//   4. the current state's bone poses are written to the bones, unless the animator is not visible
//      and its culling mode is not AlwaysAnimate.
// Step 4 writes at once only the bones the battle reads: those whose subtree holds a component
// other than a shape, an object a template's reference names, or a bare leaf (a marker point).
// The others, seen only in pictures, keep the pose as pending and take it when something draws
// (AnimatorSystem::WritePendingPoses) or when an animator is disabled, rebound or given another
// controller, so a ragdoll taking over at death starts from the last pose. Pending poses are written
// in the order they were taken, so where two animators pose one bone the later still wins.
// If an event or listener replaces the state (Play, Rebind, SetController) or disables the
// animator, the rest of that advance is dropped.
//
// Exit time is the source state's normalised time (state time / clip length; it keeps growing past
// 1, by one per loop). It is reached once the normalised time is at least the exit time; for a
// looping clip and an exit time below 1, only in the part of each loop from the exit time on (or
// when a step crossed that point).
//
// Bones are the Transforms named by the clips, found by name at Rebind (the object itself, then its
// descendants depth first, inactive ones included); a name not found is skipped. Their local poses
// at the first binding are kept, and each later Rebind puts them back before playing again.
//
// Enabling the animator rebinds it (default state at time 0, parameters at their defaults), as does
// any enable after a disable unless keepStateOnDisable is set. Copies made by World::Instantiate
// take the controller and settings, not the playing state. Nothing here allocates per advance.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"

namespace rf {

class Animator;
class AnimatorSystem;

// The bone writes one advance owes: the drawn-only bones' previous pose first when the clip
// changed (previousClip >= 0), then the pose of `clip` at clip time `time`.
struct AnimatorPose {
    Animator* animator = nullptr;
    int previousClip = -1;
    float previousTime = 0.0f;
    int clip = -1;
    float time = 0.0f;
};

enum class AnimatorCullingMode : uint8_t {
    AlwaysAnimate,         // everything, also when not visible
    CullUpdateTransforms,  // not visible: time, events and transitions go on, bones are not written
    CullCompletely,        // not visible: nothing at all
};

struct AnimatorStateInfo {
    int nameHash = 0;     // hash of the state's name (names are unique in a controller)
    int machineHash = 0;  // hash of the name of the state machine holding it
    float normalizedTime = 0.0f;
    float length = 0.0f;  // clip length in seconds (1 for a state without a clip)
    float speed = 0.0f;   // clip seconds per game second at the moment
    bool loop = false;
    bool IsName(std::string_view name) const { return nameHash == AnimatorStringToHash(name); }
};

struct AnimatorTransitionInfo {
    int sourceNameHash = 0;
    int destinationNameHash = 0;
    float duration = 0.0f;
    float normalizedTime = 0.0f;  // 0 … 1 through the cross-fade
};

class Animator final : public Behaviour<Animator> {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    // Controller. Setting one resets the parameters and rebinds at once when enabled.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Has a controller, is bound and enabled on an active object.
    bool isInitialized() const;

    // Parameters. Unknown names and calls of the wrong kind are ignored (getters give 0/false).
    bool HasParameter(int hash) const;
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // Reads a bool, or whether a trigger is set.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    // A trigger stays set until a transition using it is taken, ResetTrigger or Rebind.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Playback.
    // Jumps to a state at a normalised time (no transition, no listener call); false if unknown.
    bool Play(int stateHash, float normalizedTime = 0.0f);
    bool Play(std::string_view stateName, float normalizedTime = 0.0f) {
        return Play(StringToHash(stateName), normalizedTime);
    }
    // Binds the bones again (restoring their first poses), resets the parameters and enters the
    // default state at time 0, through the base layer's entry.
    void Rebind();
    // One advance by `dt` game seconds (see above); AnimatorSystem calls it each frame.
    void Advance(float dt);

    AnimatorStateInfo GetCurrentStateInfo() const;
    // Name of the current state; empty when there is none.
    std::string_view currentStateName() const;
    bool IsInTransition() const { return inTransition_; }
    AnimatorTransitionInfo GetTransitionInfo() const;

    // Settings (copied with templates).
    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    // Multiplies every state's speed; negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // This animator's own visibility flag (default true).
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Visible by the world's visibility test when one is set, else by the flag.
    bool IsVisible() const;
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Diagnostics.
    int boundBoneCount() const;
    uint64_t firedEventCount() const { return firedEvents_; }
    uint64_t unhandledEventCount() const { return unhandledEvents_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Value {
        float f = 0.0f;
        int i = 0;  // ints, bools and triggers
    };
    struct Bone {
        Ref<Transform> transform;
        Vector3 defaultPosition;
        Quaternion defaultRotation;
        bool hasDefault = false;
        bool readByBattle = true;  // posed every advance; else only when drawn
    };
    using Target = AnimatorController::Target;

    int ParameterOf(int hash, AnimatorParameterType type) const;
    void ResetValues();
    void BindBones();
    Transform* FindBone(std::string_view name) const;
    double EffectiveSpeed(const AnimatorController::State& state) const;
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t serial);
    bool Dispatch(const AnimationClip::Event& event, uint64_t serial);
    bool EvaluateTransitions(double prevNormalized, double normalized);
    bool Holds(const AnimatorController::Transition& t, double prevNormalized, double normalized) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    const AnimatorController::Transition* FirstHolding(AnimatorController::Range range) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    bool Take(const AnimatorController::Transition& t);
    bool Resolve(Target kind, int index, bool raise, float offset, float duration);
    void RaiseMachineEnter(int machine);
    void EnterState(int state, float offset, float duration, int source);
    void WriteBones(bool readByBattle, int clip, float time);
    // Writes only this animator's bones and touches nothing else, so that poses of animators in
    // different object trees may be written on different threads.
    void WritePose(const AnimatorPose& pose);
    void WritePendingPose();
    // Every animator's pending pose when registered (a shared bone keeps the latest), else its own.
    void WriteAllPendingPoses();

    // Settings.
    std::shared_ptr<const AnimatorController> controller_;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    float speed_ = 1.0f;
    bool visible_ = true;
    bool keepStateOnDisable_ = false;

    // Playing state (not copied).
    std::vector<Value> values_;
    std::vector<Bone> bones_;
    int state_ = -1;
    double time_ = 0.0;   // clip seconds since the state was entered (plus its offset)
    bool fresh_ = false;  // just entered: the next advance also fires events at its start time
    bool bound_ = false;
    bool inTransition_ = false;
    int transitionSource_ = -1;
    float transitionDuration_ = 0.0f;
    double transitionElapsed_ = 0.0;
    uint64_t serial_ = 0;  // moves on whenever the state is replaced
    uint64_t firedEvents_ = 0;
    uint64_t unhandledEvents_ = 0;
    bool loggedUnhandled_ = false;
    AnimatorSystem* system_ = nullptr;  // while registered
    int pendingClip_ = -1;  // clip and time of the pose the drawn-only bones still wait for
    float pendingTime_ = 0.0f;
    uint64_t pendingSerial_ = 0;  // when it was taken, by the system's count
};

}  // namespace rf
