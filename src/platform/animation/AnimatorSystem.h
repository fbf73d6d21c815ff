#pragma once
// The world's animator driver (world.system<AnimatorSystem>()): every frame, after the timed
// routines and before the tweens, it advances each enabled animator on an active object once by
// the frame's game time, in creation order. Animators register themselves when enabled and leave
// when disabled; one enabled during the pass is first advanced in the next frame, one disabled
// during the pass is skipped from then on.
//
// Bone writes wait in a batch while the pass goes on and are written together: before anything
// outside the animators runs (an animation event, a state machine listener, the visibility test)
// and at the end of the pass, so every reader sees exactly the poses it would have seen had each
// animator written its own at once. A batch is split over the world's worker threads in fixed
// chunks. An animator writes only at and below its own object, so poses of animators one of which
// sits above the other stay in one chunk in their order, and the bytes written never depend on
// the number of threads.
//
// Rendering decides visibility for the culling modes; until it does, each animator's own flag is
// used, or a test set here for the whole world.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace rf {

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

    // Writes the batch of bone poses waiting in the current pass (nothing outside one).
    void FlushPoses() const;

    // Enabled animators on active objects.
    std::size_t animatorCount() const { return count_; }

    // Poses batched before they are worth splitting over threads, and poses per chunk.
    static constexpr std::size_t kParallelPoses = 48;
    static constexpr std::size_t kPosesPerChunk = 16;

private:
    friend class Animator;
    struct Slot {
        uint64_t order;
        Animator* animator;
    };
    struct QueuedPose {
        AnimatorPose pose;
        Transform* object;  // the animator's object
        const Transform* tree;  // the highest animated object at or above it in the batch
        uint32_t index;         // in the order the advances posed
    };
    uint64_t TakePoseSerial() { return ++poseSerial_; }
    // Batches the pose during a pass (true); outside one the caller writes it at once.
    bool QueuePose(const AnimatorPose& pose);
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Insert(Animator& animator);
    void Compact();

    std::vector<Slot> slots_;         // by creation order; null where one left
    std::vector<Animator*> pending_;  // enabled during a pass
    std::function<bool(const Animator&)> visibilityTest_;
    mutable std::vector<Animator*> posing_;  // scratch of WritePendingPoses
    mutable std::vector<QueuedPose> poses_;  // the batch
    mutable std::vector<uint32_t> chunkStarts_;
    uint64_t poseSerial_ = 0;
    mutable uint64_t poseBatch_ = 0;
    std::size_t count_ = 0;
    bool iterating_ = false;
    bool needsCompact_ = false;
};

}  // namespace rf
