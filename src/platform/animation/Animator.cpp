/*
 * Plays an AnimatorController's state machine on one object and poses the bones below it. Enabling
 * joins the world's AnimatorSystem and binds bones; each Advance then moves the playhead, fires
 * the events it passed, takes at most one transition and samples the clip of the resulting state.
 * Events and machine-enter calls run game code that may restart, switch or disable this animator,
 * so serial_ changes with every such restart and the code under way compares it before going on.
 * Bones that something besides drawing reads are written with the pose, while drawn-only bones
 * wait as a pending clip and time until someone asks for them.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimatorStateMachineListener.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace rf {

using Transition = AnimatorController::Transition;

namespace {

// Whether anything besides drawing reads the pose of this bone's subtree: a component other than a
// shape, an object a template's reference names, or a bare leaf (a point game code may look up).
bool ReadByBattle(const Transform& t) {
    // The answer covers the whole subtree, because moving a bone also moves what hangs below it: a
    // bone with only shapes still counts as read if one descendant does.
    const GameObject& go = t.gameObject();
    if (go.heldByReference()) return true;
    if (go.components().empty() && t.childCount() == 0) return true;
    for (const auto& c : go.components())
        if (dynamic_cast<const ShapeRenderer*>(c.get()) == nullptr) return true;
    for (const Transform* child : t.children())
        if (ReadByBattle(*child)) return true;
    return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    ResetValues();
}

// Only settings are copied. Parameters start at the controller's defaults, and bone bindings stay
// behind because they point into the other object's tree.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other),
      controller_(other.controller_),
      cullingMode_(other.cullingMode_),
      speed_(other.speed_),
      visible_(other.visible_),
      keepStateOnDisable_(other.keepStateOnDisable_) {
    ResetValues();
}

Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must come before the controller changes: a pending pose is a clip index of the old
    // controller and is written through the old bone list.
    WriteAllPendingPoses();
    controller_ = std::move(controller);
    // Tells an event or listener call still on the stack that the playback it belongs to is over.
    ++serial_;
    bones_.clear();
    bound_ = false;
    state_ = -1;
    inTransition_ = false;
    ResetValues();
    if (controller_ && isActiveAndEnabled()) Rebind();
}

bool Animator::isInitialized() const { return controller_ && bound_ && state_ >= 0 && isActiveAndEnabled(); }

// ---- parameters ------------------------------------------------------------------------------------

int Animator::ParameterOf(int hash, AnimatorParameterType type) const {
    // An unknown hash and a parameter of another type both give -1, so the setters ignore such
    // calls and the typed getters return zero.
    if (!controller_) return -1;
    int i = controller_->FindParameter(hash);
    return i >= 0 && controller_->parameters()[i].type == type ? i : -1;
}

void Animator::ResetValues() {
    if (!controller_) {
        values_.clear();
        return;
    }
    auto params = controller_->parameters();
    values_.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) values_[i] = Value{params[i].defaultFloat, params[i].defaultInt};
}

bool Animator::HasParameter(int hash) const { return controller_ && controller_->FindParameter(hash) >= 0; }

void Animator::SetBool(int hash, bool value) {
    if (int i = ParameterOf(hash, AnimatorParameterType::Bool); i >= 0) values_[i].i = value ? 1 : 0;
}

bool Animator::GetBool(int hash) const {
    if (!controller_) return false;
    int i = controller_->FindParameter(hash);
    if (i < 0) return false;
    AnimatorParameterType t = controller_->parameters()[i].type;
    // A trigger can be read as a bool: true while it is set and no transition has consumed it.
    return (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) && values_[i].i != 0;
}

void Animator::SetInteger(int hash, int value) {
    if (int i = ParameterOf(hash, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}

int Animator::GetInteger(int hash) const {
    int i = ParameterOf(hash, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

void Animator::SetFloat(int hash, float value) {
    if (int i = ParameterOf(hash, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}

float Animator::GetFloat(int hash) const {
    int i = ParameterOf(hash, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetTrigger(int hash) {
    // The trigger stays set across frames until a transition that names it is taken, ResetTrigger
    // is called or the values are reset.
    if (int i = ParameterOf(hash, AnimatorParameterType::Trigger); i >= 0) values_[i].i = 1;
}

void Animator::ResetTrigger(int hash) {
    if (int i = ParameterOf(hash, AnimatorParameterType::Trigger); i >= 0) values_[i].i = 0;
}

// ---- binding ---------------------------------------------------------------------------------------

Transform* Animator::FindBone(std::string_view name) const {
    Transform& self = transform();
    if (self.gameObject().name() == name) return &self;
    return self.FindDeep(name);
}

void Animator::BindBones() {
    auto names = controller_->bones();
    if (bones_.size() != names.size()) bones_.assign(names.size(), Bone{});
    for (size_t i = 0; i < names.size(); ++i) {
        Bone& b = bones_[i];
        Transform* t = FindBone(names[i]);
        // A bone bound before to the same transform goes back to the pose stored at its first
        // binding. Storing the current pose again would turn whatever the last clip left there
        // into the new default.
        if (t && b.hasDefault && b.transform.Get() == t) {
            t->SetLocalPosition(b.defaultPosition);
            t->SetLocalRotation(b.defaultRotation);
        } else if (t) {
            b.defaultPosition = t->localPosition();
            b.defaultRotation = t->localRotation();
            b.hasDefault = true;
        } else {
            b.hasDefault = false;
        }
        b.transform = t;
        // A missing bone goes with the bones written at once, where WriteBones skips it for want
        // of a transform.
        b.readByBattle = t == nullptr || ReadByBattle(*t);
    }
}

int Animator::boundBoneCount() const {
    int n = 0;
    for (const Bone& b : bones_) n += b.transform ? 1 : 0;
    return n;
}

void Animator::Rebind() {
    // Pending poses go out first, so that the default poses BindBones restores are not overwritten
    // later by an old clip.
    WriteAllPendingPoses();
    ++serial_;
    inTransition_ = false;
    transitionSource_ = -1;
    if (!controller_) {
        bound_ = false;
        state_ = -1;
        return;
    }
    ResetValues();
    BindBones();
    bound_ = true;
    state_ = -1;
    // Starts at the base machine, index 0, without an enter call for it; machines entered further
    // down do raise one. As state_ is -1 here, the state entered has no source.
    Resolve(Target::Machine, 0, false, 0.0f, 0.0f);
}

void Animator::OnEnable() {
    // Register first, so that a listener switching the animator off during Rebind leaves it off.
    system_ = &world().system<AnimatorSystem>();
    system_->Add(*this);
    // With keepStateOnDisable_ an animator already bound goes on from where it stopped; otherwise
    // each enabling starts the machine again with default parameters.
    if (controller_ && (!bound_ || !keepStateOnDisable_)) Rebind();
}

void Animator::OnDisable() {
    // Done while system_ is still set, so the pending writes go through the system before this
    // animator leaves it.
    WriteAllPendingPoses();
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

bool Animator::IsVisible() const {
    // A disabled animator has no system_, so it looks one up; findSystem, unlike system, does not
    // create one just to answer a question.
    AnimatorSystem* s = system_ ? system_ : world().findSystem<AnimatorSystem>();
    if (s && s->HasVisibilityTest()) {
        s->FlushPoses();  // the test may read any transform
        return s->TestVisibility(*this);
    }
    return visible_;
}

// ---- playback --------------------------------------------------------------------------------------

bool Animator::Play(int stateHash, float normalizedTime) {
    if (!controller_) return false;
    int s = controller_->FindState(stateHash);
    if (s < 0) return false;
    // A negative start is raised to 0. The duration of 0 makes this a cut with no blend, so
    // transitions are looked at again on the next advance.
    EnterState(s, std::max(0.0f, normalizedTime), 0.0f, state_);
    return true;
}

void Animator::EnterState(int state, float offset, float duration, int source) {
    const AnimatorController::State& st = controller_->states()[state];
    state_ = state;
    // The offset is a share of the state's length: 0.25 in a state of 2 seconds starts at 0.5
    // seconds.
    time_ = static_cast<double>(offset) * st.length;
    // Lets the next advance include events lying exactly at the start time, which its half-open
    // interval would otherwise leave out.
    fresh_ = true;
    inTransition_ = duration > 0.0f;
    transitionDuration_ = duration;
    transitionElapsed_ = 0.0;
    transitionSource_ = source;
    ++serial_;
}

double Animator::EffectiveSpeed(const AnimatorController::State& st) const {
    double s = st.speed;
    if (st.speedParameter >= 0) s *= values_[st.speedParameter].f;
    s *= speed_;
    // Time never runs backwards: a negative or non-finite product stops the state. A state speed
    // of 2, a parameter of 1.5 and an animator speed of 0.5 give 1.5.
    return std::isfinite(s) && s > 0.0 ? s : 0.0;
}

void Animator::Advance(float dt) {
    if (!controller_ || !bound_ || state_ < 0 || !isActiveAndEnabled()) return;
    const bool visible = IsVisible();
    // Culled completely, the animator stands still: no time passes, no events fire and no
    // transitions run. In other modes an unseen animator does all of that, and only the pose may
    // be left out.
    if (cullingMode_ == AnimatorCullingMode::CullCompletely && !visible) return;

    const AnimatorController& c = *controller_;
    const AnimatorController::State& st = c.states()[state_];
    const double gameStep = dt > 0.0f ? static_cast<double>(dt) : 0.0;
    const double from = time_;
    const double to = from + gameStep * EffectiveSpeed(st);
    const bool includeFrom = fresh_;
    fresh_ = false;
    // Stored before any event fires, so receivers see the new time and a Play called by one of
    // them is not overwritten afterwards.
    time_ = to;
    const uint64_t serial = serial_;
    // False means a receiver restarted or disabled the animator, so from, to and st no longer
    // describe what is playing.
    if (st.clip >= 0 && !FireEvents(c.clips()[st.clip], from, to, includeFrom, serial)) return;

    if (inTransition_) {
        // A transition runs on the animator's own speed, not the state's. While it lasts no other
        // transition is tried, and this includes the advance in which it ends.
        transitionElapsed_ += gameStep * std::max(0.0f, speed_);
        if (transitionElapsed_ >= transitionDuration_) inTransition_ = false;
    } else {
        const double length = st.length;
        // A state without length counts as finished, so exit times up to 1 are met at once.
        const double prevN = length > 0.0 ? from / length : 1.0;
        const double curN = length > 0.0 ? to / length : 1.0;
        if (!EvaluateTransitions(prevN, curN) || !isActiveAndEnabled()) return;
    }

    if (cullingMode_ == AnimatorCullingMode::AlwaysAnimate || visible) {
        // The state now playing, which a transition above may have changed. One without a clip
        // leaves every bone as it is, the drawn-only ones at their last pose.
        const int clipIndex = controller_->states()[state_].clip;
        if (clipIndex >= 0) {
            const AnimationClip& clip = controller_->clips()[clipIndex];
            const double length = clip.length();
            // A looping clip of length 2 at time 5 is sampled at 5 - 2 × 2 = 1; one that does not
            // loop holds its end.
            const double local =
                clip.isLooping() ? time_ - std::floor(time_ / length) * length : std::min(time_, length);
            // The drawn-only bones the new clip leaves alone keep the last pose of the old one.
            AnimatorPose pose;
            pose.animator = this;
            if (pendingClip_ != clipIndex) {
                pose.previousClip = pendingClip_;
                pose.previousTime = pendingTime_;
            }
            // Only the latest clip and time are kept for drawn-only bones, so several advances
            // with the same clip cost them one write.
            pendingClip_ = clipIndex;
            pendingTime_ = static_cast<float>(local);
            pendingSerial_ = system_ ? system_->TakePoseSerial() : 0;
            pose.clip = pendingClip_;
            pose.time = pendingTime_;
            // In the system's pass the writes wait for its next batch; a direct call writes now.
            if (system_ && system_->QueuePose(pose)) return;
            WritePose(pose);
        }
    }
}

void Animator::WritePose(const AnimatorPose& pose) {
    // The old clip's drawn-only bones are settled here because its pending entry has been
    // replaced. The new clip's drawn-only bones are not written yet.
    if (pose.previousClip >= 0) WriteBones(false, pose.previousClip, pose.previousTime);
    WriteBones(true, pose.clip, pose.time);
}

// ---- events ----------------------------------------------------------------------------------------

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t serial) {
    auto events = clip.events();
    if (events.empty()) return true;
    const double length = clip.length();
    if (!clip.isLooping()) {
        // The playhead holds at the end: nothing lies beyond it.
        const double lo = std::min(from, length), hi = std::min(to, length);
        for (const AnimationClip::Event& e : events) {
            const double t = e.time;
            if (t > hi) break;
            if ((t > lo || (includeFrom && t >= lo)) && !Dispatch(e, serial)) return false;
        }
        return true;
    }
    // Pass k covers clip times [k·length, (k+1)·length]; an event at t of pass k lies at k·length + t.
    // Starting one pass early guards against rounding in the floor; its times are all <= from.
    int64_t k = static_cast<int64_t>(std::floor(from / length)) - 1;
    if (k < 0) k = 0;
    for (;; ++k) {
        // With length 1, a step from 0.9 to 2.1 fires an event at clip time 0 twice, at 1 and at
        // 2. An event at the very end and one at 0 fall on the same instant of neighbouring
        // passes, and both fire.
        const double base = static_cast<double>(k) * length;
        if (base > to) break;
        for (const AnimationClip::Event& e : events) {
            const double t = base + e.time;
            if (t > to) break;
            if ((t > from || (includeFrom && t >= from)) && !Dispatch(e, serial)) return false;
        }
    }
    return true;
}

bool Animator::Dispatch(const AnimationClip::Event& e, uint64_t serial) {
    // Receivers see every bone written that an advance before this one posed.
    if (system_) system_->FlushPoses();
    // A receiver may replace the controller; keep the event's text alive until every one has it.
    std::shared_ptr<const AnimatorController> keep = controller_;
    AnimationEvent event{e.function, e.functionHash, e.intParameter, e.time, this};
    bool handled = false;
    // Walked by index with the size read each turn, since a receiver may change the list. The call
    // stands left of the ||, so later receivers still get an event that an earlier one handled.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(components[i].get()))
            handled = r->OnAnimationEvent(event) || handled;
    ++firedEvents_;
    if (!handled) {
        ++unhandledEvents_;
        if (!loggedUnhandled_) {
            loggedUnhandled_ = true;
            world().log().Write("Animation event \"" + e.function + "\" on \"" + gameObject().name() +
                                "\" has no receiver");
        }
    }
    // False tells the callers to drop the rest of this advance, remaining events included.
    return serial_ == serial && isActiveAndEnabled();
}

// ---- transitions -----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const Transition& t) const {
    const AnimatorController& c = *controller_;
    // All conditions must hold, so a transition without conditions always passes. Greater and Less
    // compare as integers or floats by the parameter's type; the other modes read the integer
    // field, which also holds bools and triggers.
    for (const AnimatorController::Condition& k : c.ConditionsOf(t)) {
        const Value& v = values_[k.parameter];
        const bool isInt = c.parameters()[k.parameter].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (k.mode) {
            case AnimatorConditionMode::If:
                ok = v.i != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v.i == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = isInt ? v.i > k.intThreshold : v.f > k.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = isInt ? v.i < k.intThreshold : v.f < k.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v.i == k.intThreshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != k.intThreshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::Holds(const Transition& t, double prevN, double curN) const {
    if (t.hasExitTime) {
        const double e = t.exitTime;
        if (curN < e) return false;
        // In a looping state an exit time below 1 is met once per pass. With e = 0.8, a step from
        // 1.7 to 2.1 has a fraction of only 0.1, but floor(1.3) = 1 exceeds floor(0.9) = 0, so 1.8
        // was crossed and it holds. From 2.1 to 2.3 both floors are 1, so it does not. An exit
        // time of 1 or more only has to be reached.
        if (controller_->states()[state_].loop && e < 1.0) {
            const double frac = curN - std::floor(curN);
            if (frac < e && std::floor(curN - e) <= std::floor(prevN - e)) return false;
        }
    }
    return ConditionsHold(t);
}

const Transition* Animator::FirstHolding(AnimatorController::Range range) const {
    // List order is the priority. Entry and exit transitions are chosen by conditions alone; their
    // exit times are not consulted.
    for (const Transition& t : controller_->TransitionsOf(range))
        if (ConditionsHold(t)) return &t;
    return nullptr;
}

void Animator::ConsumeTriggers(const Transition& t) {
    const AnimatorController& c = *controller_;
    // Only triggers named by the transition taken are cleared; others stay set for a later one.
    for (const AnimatorController::Condition& k : c.ConditionsOf(t))
        if (c.parameters()[k.parameter].type == AnimatorParameterType::Trigger) values_[k.parameter].i = 0;
}

bool Animator::EvaluateTransitions(double prevN, double curN) {
    const AnimatorController& c = *controller_;
    // Any-state transitions go before the state's own, and the first that holds wins. Without
    // canTransitionToSelf, one whose target is the current state, or a machine containing it, is
    // skipped, or it could restart the state on each advance while its conditions hold.
    for (const Transition& t : c.anyStateTransitions()) {
        if (!t.canTransitionToSelf) {
            if (t.target == Target::State && t.index == state_) continue;
            if (t.target == Target::Machine && c.IsInside(state_, t.index)) continue;
        }
        if (Holds(t, prevN, curN)) return Take(t);
    }
    for (const Transition& t : c.TransitionsOf(c.states()[state_].transitions))
        if (Holds(t, prevN, curN)) return Take(t);
    return true;
}

bool Animator::Take(const Transition& t) {
    // Cleared before the target is resolved, so an entry transition further down cannot use the
    // same trigger again.
    ConsumeTriggers(t);
    return Resolve(t.target, t.index, true, t.offset, t.duration);
}

void Animator::RaiseMachineEnter(int machine) {
    if (system_) system_->FlushPoses();
    // A listener may replace the controller, and m and its name live inside it.
    std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorController::Machine& m = keep->machines()[machine];
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* l = dynamic_cast<AnimatorStateMachineListener*>(components[i].get()))
            l->OnStateMachineEnter(*this, m.name, m.hash);
}

bool Animator::Resolve(Target kind, int index, bool raise, float offset, float duration) {
    // Taken before the walk, because EnterState overwrites state_ and the transition info needs
    // the state being left.
    const int source = state_;
    // Checked data always ends at a state: entries lead down the tree, exits up to the base layer.
    for (int guard = 0; guard < 1024; ++guard) {
        const AnimatorController& c = *controller_;
        switch (kind) {
            case Target::State:
                EnterState(index, offset, duration, source);
                return true;
            case Target::Machine: {
                if (raise && index != 0) {
                    const uint64_t serial = serial_;
                    RaiseMachineEnter(index);
                    // A listener that called Play or changed the controller has already chosen a
                    // state; going on would override it.
                    if (serial_ != serial || !controller_) return false;
                }
                const AnimatorController::Machine& m = controller_->machines()[index];
                if (const Transition* t = FirstHolding(m.entryTransitions)) {
                    ConsumeTriggers(*t);
                    kind = t->target;
                    index = t->index;
                } else {
                    kind = m.defaultTarget;
                    index = m.defaultIndex;
                }
                // The base machine may be passed silently, but a machine reached through its entry
                // is really entered and must raise its call.
                raise = true;
                break;
            }
            case Target::Exit: {
                // Leaving the base machine has nowhere further up to go, so its entry is evaluated
                // again.
                if (index <= 0) {
                    kind = Target::Machine;
                    index = 0;
                    raise = false;
                    break;
                }
                const AnimatorController::Machine& m = c.machines()[index];
                if (const Transition* t = FirstHolding(m.exitTransitions)) {
                    ConsumeTriggers(*t);
                    kind = t->target;
                    index = t->index;
                    raise = true;
                } else {
                    // With no exit transition holding, the parent picks again through its own
                    // entry transitions or default. It was never left, so no enter call is raised
                    // for it.
                    kind = Target::Machine;
                    index = m.parent;
                    raise = false;
                }
                break;
            }
        }
    }
    return true;
}

// ---- poses and info --------------------------------------------------------------------------------

void Animator::WritePendingPose() {
    if (pendingClip_ < 0) return;
    const int clip = pendingClip_;
    // Cleared before writing, so a second call writes nothing and the next advance sees no
    // previous clip to settle.
    pendingClip_ = -1;
    if (controller_ && bound_) WriteBones(false, clip, pendingTime_);
}

void Animator::WriteAllPendingPoses() {
    if (system_) system_->WritePendingPoses();
    else WritePendingPose();
}

// Writes one of the two bone groups. Bones the clip does not key keep their pose, and an empty key
// list is skipped because the samplers need at least one key.
void Animator::WriteBones(bool readByBattle, int clipIndex, float t) {
    const AnimationClip& clip = controller_->clips()[clipIndex];
    for (const AnimationClip::Curve& curve : clip.curves()) {
        const Bone& b = bones_[curve.bone];
        if (b.readByBattle != readByBattle) continue;
        Transform* bone = b.transform.Get();
        if (!bone) continue;
        if (!curve.positions.empty()) bone->SetLocalPosition(AnimationClip::SamplePosition(curve.positions, t));
        if (!curve.rotations.empty()) bone->SetLocalRotation(AnimationClip::SampleRotation(curve.rotations, t));
    }
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorController::State& st = controller_->states()[state_];
    info.nameHash = st.hash;
    info.machineHash = controller_->machines()[st.machine].hash;
    info.length = st.length;
    // Not wrapped for loops: 5 seconds into a 2 second state reads 2.5, two full passes and a
    // half.
    info.normalizedTime = st.length > 0.0f ? static_cast<float>(time_ / st.length) : 1.0f;
    info.speed = static_cast<float>(EffectiveSpeed(st));
    info.loop = st.loop;
    return info;
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    // The view points into the controller, so it must not outlive it.
    return controller_->states()[state_].name;
}

AnimatorTransitionInfo Animator::GetTransitionInfo() const {
    AnimatorTransitionInfo info;
    if (!inTransition_ || !controller_) return info;
    // A source hash of 0 stands for no source, as when nothing was playing before.
    info.sourceNameHash = transitionSource_ >= 0 ? controller_->states()[transitionSource_].hash : 0;
    info.destinationNameHash = controller_->states()[state_].hash;
    info.duration = transitionDuration_;
    info.normalizedTime =
        transitionDuration_ > 0.0f ? static_cast<float>(transitionElapsed_ / transitionDuration_) : 1.0f;
    return info;
}

}  // namespace rf
