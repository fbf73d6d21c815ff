#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace rf {

void AnimatorSystem::Frame(float dt, float /*unscaledDt*/) {
    if (needsCompact_) Compact();
    iterating_ = true;
    // Slots do not move during the pass: additions wait in pending_, removals leave a null.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (Animator* a = slots_[i].animator) a->Advance(dt);
    iterating_ = false;
    if (needsCompact_) Compact();
    for (Animator* a : pending_) Insert(*a);
    pending_.clear();
}

void AnimatorSystem::WritePendingPoses() const {
    posing_.clear();
    for (const Slot& s : slots_)
        if (s.animator && s.animator->pendingClip_ >= 0) posing_.push_back(s.animator);
    for (Animator* a : pending_)
        if (a->pendingClip_ >= 0) posing_.push_back(a);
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
    if (it != slots_.end() && it->order == order)
        it->animator = &animator;
    else
        slots_.insert(it, Slot{order, &animator});
}

void AnimatorSystem::Remove(Animator& animator) {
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
