#pragma once
// The world's animator driver (world.system<AnimatorSystem>()): every frame, after the timed
// routines and before the tweens, it advances each enabled animator on an active object once by
// the frame's game time, in creation order. Animators register themselves when enabled and leave
// when disabled; one enabled during the pass is first advanced in the next frame, one disabled
// during the pass is skipped from then on.
//
// Rendering decides visibility for the culling modes; until it does, each animator's own flag is
// used, or a test set here for the whole world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/World.h"

namespace rf {

class Animator;

class AnimatorSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 100;  // before the tweens (200)

    explicit AnimatorSystem(World& world) : WorldSystem(world) {}
    int Order() const override { return kOrder; }
    void Frame(float dt, float unscaledDt) override;

    // Replaces every animator's own visibility flag with `test`; an empty function restores them.
    void SetVisibilityTest(std::function<bool(const Animator&)> test) { visibilityTest_ = std::move(test); }
    bool HasVisibilityTest() const { return static_cast<bool>(visibilityTest_); }
    bool TestVisibility(const Animator& animator) const { return visibilityTest_(animator); }

    // Brings the bones only pictures show to each animator's current pose; whatever draws the
    // world calls it first. Const because it changes nothing the battle reads.
    void WritePendingPoses() const;

    // Enabled animators on active objects.
    std::size_t animatorCount() const { return count_; }

private:
    friend class Animator;
    struct Slot {
        uint64_t order;
        Animator* animator;
    };
    uint64_t TakePoseSerial() { return ++poseSerial_; }
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Insert(Animator& animator);
    void Compact();

    std::vector<Slot> slots_;         // by creation order; null where one left
    std::vector<Animator*> pending_;  // enabled during a pass
    std::function<bool(const Animator&)> visibilityTest_;
    mutable std::vector<Animator*> posing_;  // scratch of WritePendingPoses
    uint64_t poseSerial_ = 0;
    std::size_t count_ = 0;
    bool iterating_ = false;
    bool needsCompact_ = false;
};

}  // namespace rf
