/*
 * Takes one tween through its life: Advance adds up time, reads the start values once the delay is
 * over, turns the time into a position within the current loop, eases it and writes the blended
 * value to the target. The setters only store settings that Advance and its helpers read later. A
 * shake also joins a channel held by the manager in Begin, and End is where it leaves that
 * channel. Reset then prepares the object for its next use from the pool.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/tween/ShakeChannel.h"
#include "platform/tween/TweenManager.h"

namespace rf {

namespace {

// Interpolation that gives both ends exactly.
float Blend(float a, float b, float e) { return e == 1.0f ? b : (e == 0.0f ? a : a + (b - a) * e); }
Vector3 Blend(Vector3 a, Vector3 b, float e) { return e == 1.0f ? b : (e == 0.0f ? a : a + (b - a) * e); }
// Unclamped because the Back and Elastic curves pass values of e below 0 or above 1, which must
// carry the rotation past its ends.
Quaternion Blend(Quaternion a, Quaternion b, float e) {
    return e == 1.0f ? b : (e == 0.0f ? a : Quaternion::SlerpUnclamped(a, b, e));
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease::Type ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Every negative count is stored as -1, and Advance treats a count that is not positive as
    // endless.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

// Only marks the tween; the object stays in the manager's list until Compact resets it. Clearing
// channel_ keeps a second call from leaving the channel twice. A completed shake leaves with a
// zero offset, since its last Apply was at progress 0 or 1.
void Tween::End(State state) {
    state_ = state;
    if (channel_) {
        channel_->Leave(shakeApplied_);
        channel_ = nullptr;
    }
}

// Start and end values, shake settings and the path type are not cleared here: the manager's
// factory methods or Begin set them before they are read. A new field without such a setter has to
// be added to this list, or it leaks into the next tween.
void Tween::Reset() {
    if (channel_) End(State::Killed);
    id_ = 0;
    kind_ = Kind::Float;
    state_ = State::Free;
    key_ = nullptr;
    transform_.Reset();
    guard_.Reset();
    guarded_ = false;
    duration_ = 0.0f;
    delay_ = 0.0f;
    elapsed_ = 0.0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = Ease::OutQuad;
    ignoreTimeScale_ = false;
    started_ = false;
    clamp01_ = false;
    // Dropping the callbacks also releases what they captured, which would otherwise live on in
    // the pool.
    onComplete_ = nullptr;
    getFloat_ = nullptr;
    setFloat_ = nullptr;
    getVector_ = nullptr;
    setVector_ = nullptr;
    shake_.Clear();
    path_.Clear();
    lookAlongPath_ = false;
}

// A value tween without a guard never counts as gone, so it runs until it completes or is killed.
bool Tween::TargetGone() const {
    switch (kind_) {
        case Kind::Float:
        case Kind::Vector: return guarded_ && !guard_;
        default: return !transform_;
    }
}

// Advance checks TargetGone first, so tr is set for the transform kinds; it is null for Float and
// Vector, which do not use it.
void Tween::Begin(TweenManager& owner) {
    Transform* tr = transform_.Get();
    Random& random = owner.world().random();
    switch (kind_) {
        case Kind::Float: startFloat_ = getFloat_ ? getFloat_() : 0.0f; break;
        case Kind::Vector: startVector_ = getVector_ ? getVector_() : Vector3{}; break;
        case Kind::Position: startVector_ = tr->position(); break;
        case Kind::LocalPosition: startVector_ = tr->localPosition(); break;
        case Kind::LocalScale: startVector_ = tr->localScale(); break;
        case Kind::Rotation: startRotation_ = tr->rotation(); break;
        case Kind::LocalRotation: startRotation_ = tr->localRotation(); break;
        case Kind::ShakePosition:
        case Kind::ShakeRotation:
            shake_.Build(random, shakeStrength_, vibrato_, randomness_, fadeOut_);
            channel_ = &owner.JoinShake(*tr, kind_ == Kind::ShakeRotation);
            shakeApplied_ = Vector3{};
            break;
        case Kind::Path:
            // Replaces the placeholder that MovePath put in slot 0; this must come before Build,
            // which works from the points.
            path_.points()[0] = tr->position();
            path_.Build(pathType_);
            break;
    }
}

bool Tween::Advance(double dt, TweenManager& owner) {
    if (state_ != State::Running) return false;
    if (TargetGone()) {
        End(State::Killed);
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return false;
    if (!started_) {
        started_ = true;
        Begin(owner);
    }

    const double run = elapsed_ - delay_;
    const bool yoyo = loopType_ == LoopType::Yoyo;
    float t = 1.0f;
    bool backwards = false;
    // A zero duration finishes on the first step after the delay, even with endless loops, and so
    // never reaches the divisions by duration_ below.
    bool done = duration_ <= 0.0f || (loops_ > 0 && run >= static_cast<double>(duration_) * loops_);
    if (done) {
        // An even number of yoyo loops ends where it began.
        backwards = yoyo && loops_ > 0 && loops_ % 2 == 0;
        t = backwards ? 0.0f : 1.0f;
    } else {
        // With delay 1, duration 2 and yoyo, an elapsed time of 4.5 gives run 3.5, loop 1 and frac
        // 0.75; loop 1 is odd, so t is 0.25.
        const double loop = std::floor(run / duration_);
        const double frac = std::clamp((run - loop * duration_) / duration_, 0.0, 1.0);
        backwards = yoyo && (static_cast<int64_t>(loop) & 1) != 0;
        t = static_cast<float>(backwards ? 1.0 - frac : frac);
    }
    // Applied before the done check so that the final step writes the exact end value, and before
    // End so that a shake has already returned to zero offset.
    Apply(Ease::Evaluate(ease_, t), backwards);
    if (!done) return false;
    End(State::Completed);
    return true;
}

void Tween::Apply(float e, bool backwards) {
    Transform* tr = transform_.Get();
    switch (kind_) {
        case Kind::Float: {
            float v = Blend(startFloat_, endFloat_, e);
            // An overshooting ease can leave the range: fading from 0 to 1 with e = 1.1 would
            // otherwise set 1.1.
            if (clamp01_) v = std::clamp(v, 0.0f, 1.0f);
            if (setFloat_) setFloat_(v);
            break;
        }
        case Kind::Vector:
            if (setVector_) setVector_(Blend(startVector_, endVector_, e));
            break;
        case Kind::Position: tr->SetPosition(Blend(startVector_, endVector_, e)); break;
        case Kind::LocalPosition: tr->SetLocalPosition(Blend(startVector_, endVector_, e)); break;
        case Kind::LocalScale: tr->SetLocalScale(Blend(startVector_, endVector_, e)); break;
        case Kind::Rotation: tr->SetRotation(Blend(startRotation_, endRotation_, e)); break;
        case Kind::LocalRotation: tr->SetLocalRotation(Blend(startRotation_, endRotation_, e)); break;
        case Kind::ShakePosition:
        case Kind::ShakeRotation: ApplyShake(e); break;
        case Kind::Path: {
            Vector3 dir;
            tr->SetPosition(path_.PointAt(e * path_.length(), lookAlongPath_ ? &dir : nullptr));
            // A direction of almost zero length gives no heading, so the last rotation is kept.
            if (lookAlongPath_ && dir.SqrMagnitude() > 1e-12f)
                tr->SetRotation(Quaternion::LookRotation(backwards ? -dir : dir));
            break;
        }
    }
}

void Tween::ApplyShake(float e) {
    const Vector3 offset = shake_.OffsetAt(e);
    // The channel needs both the old and the new offset to swap this shake's share of the sum; the
    // new one is remembered for the next step and for End.
    channel_->Apply(shakeApplied_, offset);
    shakeApplied_ = offset;
}

}  // namespace rf
