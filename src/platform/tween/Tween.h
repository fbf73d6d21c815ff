#pragma once
// One running animation of a value from its value at the start to an end value, made and owned by
// the TweenManager (World::system<TweenManager>()). Setters chain and are meant to be called right
// after creation, before the tween's first update:
//
//   tweens.Scale(cross, 1.2f, 3.0f).SetEase(Ease::OutElastic).OnComplete([this] { Done(); });
//
// Timing: the tween waits `delay` seconds, then reads its start value and runs for `duration`
// seconds per loop. Loops: 1 plays once, n > 1 plays n times, -1 repeats until killed; Restart
// jumps back to the start value each loop, Yoyo plays every other loop backwards (so an even count
// ends at the start value). The ease applies within each loop. Time is game time (held while the
// time scale is 0) unless SetUpdate(true) makes it real time.
//
// Tweens are pooled: a Tween& is valid until the tween ends (completes, is killed, or loses its
// target). Keep its id() to ask the manager about it later, never the reference.
#include <cstdint>
#include <functional>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePattern.h"
#include "platform/tween/TweenPath.h"

namespace rf {

class ShakeChannel;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds to wait before starting (once, not per loop).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease::Type ease);
    // 1 plays once; -1 repeats for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the tween reaches its end (never when it is killed or its target is gone).
    Tween& OnComplete(std::function<void()> callback);
    // true: driven by real time, so a time scale of 0 does not hold it.
    Tween& SetUpdate(bool ignoreTimeScale);

    // Serial number, unique within the manager and never 0.
    uint32_t id() const { return id_; }
    // The key the tween is killed by (the transform for transform tweens).
    const void* target() const { return key_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease::Type ease() const { return ease_; }
    int loops() const { return loops_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    bool isActive() const { return state_ == State::Running; }

private:
    friend class TweenManager;

    enum class Kind : uint8_t {
        Float, Vector, Position, LocalPosition, Rotation, LocalRotation, LocalScale,
        ShakePosition, ShakeRotation, Path,
    };
    enum class State : uint8_t { Free, Running, Completed, Killed };

    Tween() = default;
    // Back to the pooled state; keeps the capacity of its lists.
    void Reset();
    // Advances by `dt` seconds. Returns true when the tween reached its end in this call (its
    // state is then Completed); a tween whose target is gone turns Killed and returns false.
    bool Advance(double dt, TweenManager& owner);
    bool TargetGone() const;
    // Reads the start values (after the delay).
    void Begin(TweenManager& owner);
    // Leaves the running state (Completed or Killed); a shake hands its value back.
    void End(State state);
    // Sets the animated value for eased progress `e`; `backwards` on the return leg of a yoyo.
    void Apply(float e, bool backwards);
    void ApplyShake(float e);

    uint32_t id_ = 0;
    Kind kind_ = Kind::Float;
    State state_ = State::Free;
    const void* key_ = nullptr;
    Ref<Transform> transform_;
    Ref<Identity> guard_;  // for value tweens of a scene object: the tween ends when it is gone
    bool guarded_ = false;

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    double elapsed_ = 0.0;  // since creation, delay included
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease::Type ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool clamp01_ = false;  // fades keep the value inside [0, 1]

    std::function<void()> onComplete_;
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<Vector3()> getVector_;
    std::function<void(Vector3)> setVector_;

    float startFloat_ = 0.0f, endFloat_ = 0.0f;
    Vector3 startVector_, endVector_;
    Quaternion startRotation_, endRotation_;

    // Shakes: drawn offsets, the channel combining the shakes of the same value, and this shake's
    // offset now applied through it.
    ShakePattern shake_;
    Vector3 shakeStrength_;
    int vibrato_ = 10;
    float randomness_ = 90.0f;
    bool fadeOut_ = true;
    ShakeChannel* channel_ = nullptr;
    Vector3 shakeApplied_;

    // Paths: points()[0] is filled with the start position when the tween starts.
    TweenPath path_;
    PathType pathType_ = PathType::Linear;
    bool lookAlongPath_ = false;
};

}  // namespace rf
