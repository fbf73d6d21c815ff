/*
 * Owns the tweens and shake channels and recycles finished tweens through a free list. The factory
 * methods take a tween from Acquire, which makes it running at once, and fill in its end values;
 * Frame advances the running tweens, then Compact resets the ended ones and returns them to the
 * free list. Killing only changes a tween's state, so ended entries stay in the active list until
 * the next Compact. Every lookup therefore checks the state as well as the key or id.
 */
#include "platform/tween/TweenManager.h"

#include <utility>

namespace rf {

TweenManager::TweenManager(World& world) : WorldSystem(world) {}

TweenManager::~TweenManager() = default;

Tween* TweenManager::NewTween() {
    // The constructor is private to Tween and its friends, so std::make_unique cannot call it.
    // Holding tweens by pointer keeps their addresses fixed while all_ grows, which the raw
    // pointers in the other lists depend on.
    all_.push_back(std::unique_ptr<Tween>(new Tween()));
    // Every tween fits the free list and the running list, so recycling never allocates.
    free_.reserve(all_.size());
    active_.reserve(all_.size());
    return all_.back().get();
}

// The number is a total that includes tweens already running, not a number of extra free ones.
void TweenManager::Reserve(std::size_t tweens) {
    while (all_.size() < tweens) free_.push_back(NewTween());
}

// Sets only what differs from the pooled defaults, so it relies on Reset having restored the rest.
// The transform is null for value tweens, whose key is used for comparison only.
Tween& TweenManager::Acquire(Tween::Kind kind, const void* key, Transform* transform, float duration) {
    Tween* t;
    if (free_.empty()) {
        t = NewTween();
    } else {
        t = free_.back();
        free_.pop_back();
    }
    // Zero is never handed out: when the counter wraps from 4294967295 to 0, the next id is 1.
    if (++nextId_ == 0) nextId_ = 1;
    t->id_ = nextId_;
    t->kind_ = kind;
    t->state_ = Tween::State::Running;
    t->key_ = key;
    if (transform) t->transform_ = transform;
    // Written so that negative and NaN durations both become 0, which Advance completes in one
    // step.
    t->duration_ = duration > 0.0f ? duration : 0.0f;
    active_.push_back(t);
    return *t;
}

// The separate flag is needed because an empty guard alone cannot tell an owner that is gone from
// one that was never set.
Tween& TweenManager::Guard(Tween& tween, Identity& owner) {
    tween.guard_ = &owner;
    tween.guarded_ = true;
    return tween;
}

// One pass looks for a channel already shaking this value and notes the first unused one on the
// way. Sharing matters: two channels on the same value would each take the other's writes for
// changes of the base. Channels are held by pointer, so the reference a tween keeps survives
// growth of the list.
ShakeChannel& TweenManager::JoinShake(Transform& target, bool rotation) {
    ShakeChannel* unused = nullptr;
    for (auto& c : channels_) {
        if (c->Matches(target, rotation)) {
            c->Join();
            return *c;
        }
        if (!unused && !c->inUse()) unused = c.get();
    }
    if (!unused) {
        channels_.push_back(std::make_unique<ShakeChannel>());
        unused = channels_.back().get();
    }
    // Open sets the user count to 0, so Join has to come after it.
    unused->Open(target, rotation);
    unused->Join();
    return *unused;
}

void TweenManager::Frame(float dt, float unscaledDt) {
    // Tweens made by completion callbacks join the list behind `count` and wait for the next frame.
    const std::size_t count = active_.size();
    // Goes by index and reads the list anew each time, because a callback that makes a tween can
    // grow active_ and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i];
        // A callback run earlier in this frame may have killed this tween.
        if (t->state_ != Tween::State::Running) continue;
        // The tween is already Completed when its callback runs, so it no longer counts as active
        // there. It is not reset before Compact, which keeps the callback object alive during the
        // call.
        if (t->Advance(t->ignoreTimeScale_ ? unscaledDt : dt, *this) && t->onComplete_) t->onComplete_();
    }
    Compact();
}

// Closes the gaps in place and keeps the order of the running tweens: A, B, C with B ended becomes
// A, C. The write position never passes the read position, so no entry is lost. It must not run
// inside Frame's loop, as it shifts entries and resets tweens still in use.
void TweenManager::Compact() {
    std::size_t kept = 0;
    for (Tween* t : active_) {
        if (t->state_ == Tween::State::Running) {
            active_[kept++] = t;
        } else {
            t->Reset();
            free_.push_back(t);
        }
    }
    active_.resize(kept);
}

// The transform is both target and key, so Kill with its address ends its moves, rotations,
// scales, shakes and paths together.
Tween& TweenManager::Move(Transform& target, Vector3 end, float duration) {
    Tween& t = Acquire(Tween::Kind::Position, &target, &target, duration);
    t.endVector_ = end;
    return t;
}

Tween& TweenManager::MoveLocal(Transform& target, Vector3 end, float duration) {
    Tween& t = Acquire(Tween::Kind::LocalPosition, &target, &target, duration);
    t.endVector_ = end;
    return t;
}

Tween& TweenManager::Rotate(Transform& target, Quaternion end, float duration) {
    Tween& t = Acquire(Tween::Kind::Rotation, &target, &target, duration);
    // Blend returns the end rotation untouched at e = 1, so it has to be of unit length already.
    t.endRotation_ = end.Normalized();
    return t;
}

// The angles become a single orientation before the tween sees them, so 360 degrees about one axis
// means the same end as 0.
Tween& TweenManager::Rotate(Transform& target, Vector3 endEuler, float duration) {
    return Rotate(target, Quaternion::Euler(endEuler), duration);
}

Tween& TweenManager::RotateLocal(Transform& target, Quaternion end, float duration) {
    Tween& t = Acquire(Tween::Kind::LocalRotation, &target, &target, duration);
    t.endRotation_ = end.Normalized();
    return t;
}

Tween& TweenManager::RotateLocal(Transform& target, Vector3 endEuler, float duration) {
    return RotateLocal(target, Quaternion::Euler(endEuler), duration);
}

Tween& TweenManager::Scale(Transform& target, Vector3 end, float duration) {
    Tween& t = Acquire(Tween::Kind::LocalScale, &target, &target, duration);
    t.endVector_ = end;
    return t;
}

Tween& TweenManager::Scale(Transform& target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

// Nothing is drawn here: Begin builds the offsets and joins the channel after the delay, so these
// settings are only stored.
Tween& TweenManager::Shake(Tween::Kind kind, Transform& target, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    Tween& t = Acquire(kind, &target, &target, duration);
    t.shakeStrength_ = strength;
    t.vibrato_ = vibrato;
    t.randomness_ = randomness;
    t.fadeOut_ = fadeOut;
    return t;
}

Tween& TweenManager::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato,
                                   float randomness, bool fadeOut) {
    return Shake(Tween::Kind::ShakePosition, target, duration, strength, vibrato, randomness, fadeOut);
}

Tween& TweenManager::ShakePosition(Transform& target, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut) {
    return ShakePosition(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& TweenManager::ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato,
                                   float randomness, bool fadeOut) {
    return Shake(Tween::Kind::ShakeRotation, target, duration, strength, vibrato, randomness, fadeOut);
}

Tween& TweenManager::ShakeRotation(Transform& target, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut) {
    return ShakeRotation(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& TweenManager::MovePath(Transform& target, std::span<const Vector3> waypoints, float duration, PathType type,
                              bool lookAlongPath) {
    Tween& t = Acquire(Tween::Kind::Path, &target, &target, duration);
    auto& points = t.path_.points();
    points.push_back(Vector3{});  // the start position, read when the tween starts
    // The waypoints are copied, so the caller's span only has to last for this call.
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    t.pathType_ = type;
    t.lookAlongPath_ = lookAlongPath;
    return t;
}

// Without Guard, nothing ties the tween to the life of the object behind the key, so the callbacks
// must stay usable until it ends. An empty getter makes it start from 0, and an empty setter is
// skipped.
Tween& TweenManager::To(const void* key, std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration) {
    Tween& t = Acquire(Tween::Kind::Float, key, nullptr, duration);
    t.getFloat_ = std::move(getter);
    t.setFloat_ = std::move(setter);
    t.endFloat_ = end;
    return t;
}

Tween& TweenManager::To(const void* key, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 end, float duration) {
    Tween& t = Acquire(Tween::Kind::Vector, key, nullptr, duration);
    t.getVector_ = std::move(getter);
    t.setVector_ = std::move(setter);
    t.endVector_ = end;
    return t;
}

Tween& TweenManager::Fade(const void* key, std::function<float()> getter, std::function<void(float)> setter,
                          float endAlpha, float duration) {
    Tween& t = To(key, std::move(getter), std::move(setter), endAlpha, duration);
    t.clamp01_ = true;
    return t;
}

// Entries are marked but not removed, so this can be called from a callback while Frame walks the
// list. A killed shake leaves its channel at once, and completion callbacks are not run here.
int TweenManager::Kill(const void* key) {
    int killed = 0;
    for (Tween* t : active_) {
        if (t->state_ == Tween::State::Running && t->key_ == key) {
            t->End(Tween::State::Killed);
            ++killed;
        }
    }
    return killed;
}

// Stops at the first match because an id names a single tween; an id whose tween has ended gives
// false.
bool TweenManager::KillTween(uint32_t id) {
    for (Tween* t : active_) {
        if (t->state_ == Tween::State::Running && t->id_ == id) {
            t->End(Tween::State::Killed);
            return true;
        }
    }
    return false;
}

void TweenManager::KillAll() {
    for (Tween* t : active_)
        if (t->state_ == Tween::State::Running) t->End(Tween::State::Killed);
}

// A tween still waiting out its delay counts too, since Acquire marks it running.
bool TweenManager::IsTweening(const void* key) const {
    for (const Tween* t : active_)
        if (t->state_ == Tween::State::Running && t->key_ == key) return true;
    return false;
}

bool TweenManager::IsActive(uint32_t id) const {
    for (const Tween* t : active_)
        if (t->state_ == Tween::State::Running && t->id_ == id) return true;
    return false;
}

// Counts by state because active_.size() would include tweens that ended since the last Compact.
std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (const Tween* t : active_)
        if (t->state_ == Tween::State::Running) ++n;
    return n;
}

}  // namespace rf
