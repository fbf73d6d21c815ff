#pragma once
// The world's tweening facility: creates, steps and kills tweens (see Tween.h for timing).
// Get it with world.system<TweenManager>(); it is stepped once per frame after the timed routines.
//
// Every tween has a target key: the transform for transform tweens, the given key or owner for
// value tweens. Kill(key) ends every tween of that key without completing it, leaving the values
// where they are. Several tweens on one target run side by side, each with its own completion
// (the last writer of a value in a frame wins, except for shakes, which combine: ShakeChannel.h).
// A transform (or guarding owner) that is destroyed ends its tweens silently.
//
// Conventions: new tweens start with the ease Ease::OutQuad; a tween made while the manager is
// stepping is first stepped in the next frame; a tween of duration 0 (whatever its loops) takes
// its end value and completes on its first update, after its delay. Rotations take the shortest
// way; Euler end values are turned into a rotation first. Move and Rotate work in world space,
// MoveLocal, RotateLocal, Scale and the shakes in the parent's space. Path moves walk the route at
// a constant speed over its length (the ease then shapes the progress along it).
//
// Tweens come from a pool that only grows, so the steady state allocates nothing per frame;
// callbacks and getters are std::function values given at creation.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/World.h"
#include "platform/tween/ShakeChannel.h"
#include "platform/tween/Tween.h"

namespace rf {

class TweenManager final : public WorldSystem {
public:
    static constexpr int kOrder = 200;  // after animators

    explicit TweenManager(World& world);
    ~TweenManager() override;

    int Order() const override { return kOrder; }
    void Frame(float dt, float unscaledDt) override;

    // Transform tweens; the key is the transform.
    Tween& Move(Transform& target, Vector3 end, float duration);
    Tween& MoveLocal(Transform& target, Vector3 end, float duration);
    Tween& Rotate(Transform& target, Quaternion end, float duration);
    Tween& Rotate(Transform& target, Vector3 endEuler, float duration);
    Tween& RotateLocal(Transform& target, Quaternion end, float duration);
    Tween& RotateLocal(Transform& target, Vector3 endEuler, float duration);
    Tween& Scale(Transform& target, Vector3 end, float duration);
    Tween& Scale(Transform& target, float end, float duration);
    // Shakes of the local position (strength in metres) or local rotation (in degrees per axis);
    // see ShakePattern.h for vibrato and randomness. The value is back at its start at the end.
    Tween& ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeRotation(Transform& target, float duration, float strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    // Moves the world position from where it is at the start through `waypoints`; with
    // `lookAlongPath` the transform faces its direction of travel.
    Tween& MovePath(Transform& target, std::span<const Vector3> waypoints, float duration,
                    PathType type = PathType::Linear, bool lookAlongPath = false);

    // Value tweens through a getter and a setter, killed by `key`.
    Tween& To(const void* key, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);
    Tween& To(const void* key, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
              float duration);
    // The same for a value of a scene object (component, object, transform): killed by &owner, and
    // ended silently once the owner is destroyed.
    template <class T>
        requires std::derived_from<T, Identity>
    Tween& To(T& owner, std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
        return Guard(To(static_cast<const void*>(&owner), std::move(getter), std::move(setter), end, duration), owner);
    }
    template <class T>
        requires std::derived_from<T, Identity>
    Tween& To(T& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
              float duration) {
        return Guard(To(static_cast<const void*>(&owner), std::move(getter), std::move(setter), end, duration), owner);
    }
    // An opacity tween: like To, with the value kept inside [0, 1].
    Tween& Fade(const void* key, std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
                float duration);
    template <class T>
        requires std::derived_from<T, Identity>
    Tween& Fade(T& owner, std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
                float duration) {
        return Guard(Fade(static_cast<const void*>(&owner), std::move(getter), std::move(setter), endAlpha, duration),
                     owner);
    }

    // Ends every tween of `key` without completing it; returns how many were running.
    int Kill(const void* key);
    // Ends one tween without completing it; false when it was not running.
    bool KillTween(uint32_t id);
    void KillAll();
    bool IsTweening(const void* key) const;
    bool IsActive(uint32_t id) const;
    // Running tweens.
    std::size_t activeCount() const;
    // Tweens ever made (running or waiting in the pool).
    std::size_t poolSize() const { return all_.size(); }
    // Makes the pool hold at least `tweens` tweens.
    void Reserve(std::size_t tweens);

private:
    friend class Tween;
    // The channel combining the shakes of that value of `target`, joined.
    ShakeChannel& JoinShake(Transform& target, bool rotation);
    Tween& Acquire(Tween::Kind kind, const void* key, Transform* transform, float duration);
    Tween& Shake(Tween::Kind kind, Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut);
    static Tween& Guard(Tween& tween, Identity& owner);
    Tween* NewTween();
    void Compact();

    std::vector<std::unique_ptr<Tween>> all_;
    std::vector<Tween*> free_;
    std::vector<Tween*> active_;
    std::vector<std::unique_ptr<ShakeChannel>> channels_;
    uint32_t nextId_ = 0;
};

}  // namespace rf
