/*
 * Steps the registered animators in creation order and gathers the bone poses they produce into
 * one batch, written on the calling thread or spread over workers. While the pass in Frame runs,
 * new animators wait in a side list and leaving ones blank their slot, so the loop's indices stay
 * valid. Slots stay sorted by order, which lets insertion and removal use binary search. Queued
 * poses hold raw animator pointers, so the batch is flushed before an animator leaves.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/FrameProfile.h"
#include "platform/animation/Animator.h"
#include "platform/jobs/WorkerPool.h"

namespace rf {

void AnimatorSystem::Frame(float dt, float /*unscaledDt*/) {
    if (needsCompact_) Compact();
    iterating_ = true;
    // Slots do not move during the pass: additions wait in pending_, removals leave a null.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (Animator* a = slots_[i].animator) a->Advance(dt);
    FlushPoses();
    iterating_ = false;
    if (needsCompact_) Compact();
    for (Animator* a : pending_) Insert(*a);
    pending_.clear();
}

// False leaves the write to the caller. The batch size at queueing becomes the pose's index, which
// preserves the posing order through the later sort.
bool AnimatorSystem::QueuePose(const AnimatorPose& pose) {
    if (!iterating_) return false;
    poses_.push_back(QueuedPose{pose, &pose.animator->transform(), nullptr, static_cast<uint32_t>(poses_.size())});
    return true;
}

void AnimatorSystem::FlushPoses() const {
    if (poses_.empty()) return;
    ProfileScope scope(world().profile(), FrameProfile::Text("AnimatorSystem"), FrameProfile::Text("bone writes"));
    World& w = world();
    w.HoldTransformVersion();
    WorkerPool* pool = w.workers();
    if (pool == nullptr || pool->threadCount() == 1 || poses_.size() < kParallelPoses) {
        for (const QueuedPose& q : poses_) q.pose.animator->WritePose(q.pose);
    } else {
        // Poses whose objects nest go together, under the highest animated object of the batch
        // above them, in their order; which group comes first does not matter, as no two groups
        // share a transform.
        const uint64_t batch = ++poseBatch_;
        // All objects are marked before any parent walk, so a walk recognises batch members by
        // number alone; a fresh number makes old marks stale without clearing them.
        for (QueuedPose& q : poses_) q.object->poseBatch_ = batch;
        for (QueuedPose& q : poses_) {
            q.tree = q.object;
            // The walk continues to the root, so the last match is the topmost: with A above B
            // above C and only A and C posed, C gets A.
            for (const Transform* t = q.object->parent(); t; t = t->parent())
                if (t->poseBatch_ == batch) q.tree = t;
        }
        // std::sort is not stable, so the index breaks ties; std::less gives unrelated pointers a
        // total order.
        std::sort(poses_.begin(), poses_.end(), [](const QueuedPose& a, const QueuedPose& b) {
            return a.tree != b.tree ? std::less<const Transform*>()(a.tree, b.tree) : a.index < b.index;
        });
        chunkStarts_.clear();
        // A size above poses / kMaxChunks keeps the chunk count within that limit. With size 16
        // and poses 14 to 18 sharing a tree, the first chunk grows to include 18.
        const size_t perChunk = std::max(kPosesPerChunk, poses_.size() / WorkerPool::kMaxChunks + 1);
        for (size_t i = 0; i < poses_.size();) {
            chunkStarts_.push_back(static_cast<uint32_t>(i));
            i = std::min(i + perChunk, poses_.size());
            while (i < poses_.size() && poses_[i].tree == poses_[i - 1].tree) ++i;
        }
        // The closing entry lets the last chunk find its end like the others.
        chunkStarts_.push_back(static_cast<uint32_t>(poses_.size()));
        const int chunks = static_cast<int>(chunkStarts_.size()) - 1;
        pool->Run(chunks, [this](int c) {
            for (uint32_t i = chunkStarts_[static_cast<size_t>(c)]; i < chunkStarts_[static_cast<size_t>(c) + 1]; ++i)
                poses_[i].pose.animator->WritePose(poses_[i].pose);
        });
    }
    w.ReleaseTransformVersion();
    poses_.clear();
}

void AnimatorSystem::WritePendingPoses() const {
    FlushPoses();
    posing_.clear();
    for (const Slot& s : slots_)
        if (s.animator && s.animator->pendingClip_ >= 0) posing_.push_back(s.animator);
    for (Animator* a : pending_)
        if (a->pendingClip_ >= 0) posing_.push_back(a);
    // Written in rising serial, so where two animators touch one transform the higher serial wins.
    std::sort(posing_.begin(), posing_.end(),
              [](const Animator* a, const Animator* b) { return a->pendingSerial_ < b->pendingSerial_; });
    for (Animator* a : posing_) a->WritePendingPose();
}

void AnimatorSystem::Add(Animator& animator) {
    ++count_;
    if (iterating_)
        pending_.push_back(&animator);
    else
        Insert(animator);
}

void AnimatorSystem::Insert(Animator& animator) {
    const uint64_t order = animator.order();
    auto it =
        std::lower_bound(slots_.begin(), slots_.end(), order, [](const Slot& s, uint64_t o) { return s.order < o; });
    // A blanked slot keeps its order until compaction, so an animator switched back on reuses it.
    if (it != slots_.end() && it->order == order)
        it->animator = &animator;
    else
        slots_.insert(it, Slot{order, &animator});
}

void AnimatorSystem::Remove(Animator& animator) {
    FlushPoses();  // no batched pose outlives its animator
    if (auto p = std::find(pending_.begin(), pending_.end(), &animator); p != pending_.end()) {
        pending_.erase(p);
        --count_;
        return;
    }
    const uint64_t order = animator.order();
    auto it =
        std::lower_bound(slots_.begin(), slots_.end(), order, [](const Slot& s, uint64_t o) { return s.order < o; });
    if (it == slots_.end() || it->animator != &animator) return;
    it->animator = nullptr;
    --count_;
    // Compacting waits for the end of a pass; outside one, the hole is closed lazily too, so that
    // switching many animators off costs no shifting per call.
    needsCompact_ = true;
}

void AnimatorSystem::Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.animator == nullptr; });
    needsCompact_ = false;
}

}  // namespace rf
