/*
 * Drives a single animator from the movement state, writing the full set of flags on each handled
 * change so that no earlier state lingers. The base class calls OnStateChanged() once on entry,
 * and OnStateKept() afterwards, which matters only in ATTACK. Both reach ChooseVariant(), whose
 * rate is limited by the base class.
 */
#include "units/BotAnimation.h"

#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

Animator* BotAnimation::AnimatorAt(int i) const { return i == 0 ? thisAnimator.Get() : nullptr; }

void BotAnimation::OnStateChanged(MovementState state) {
    Animator* a = thisAnimator.Get();
    switch (state) {
        case MovementState::IDLE:
            // An animator that isn't initialised yet is left untouched; only the idle case makes
            // this check.
            if (a == nullptr || !a->isInitialized()) return;
            a->SetBool(AnimationHash::ATTACK, false);
            a->SetBool(AnimationHash::MOVE, false);
            if (CanFly()) a->SetBool(AnimationHash::FLY, false);
            return;
        case MovementState::RUN:
            MoveWith(0);
            return;
        case MovementState::MOVE_FORWARD:
            MoveWith(1);
            return;
        case MovementState::ATTACK:
            // The variant is written before "Attack" goes true, so both are in place when the
            // animator next evaluates its transitions.
            ChooseVariant();
            if (a == nullptr) return;
            a->SetBool(AnimationHash::ATTACK, true);
            a->SetBool(AnimationHash::MOVE, false);
            if (CanFly()) a->SetBool(AnimationHash::FLY, false);
            return;
        case MovementState::DEAD:
            return;  // the ragdoll takes over
        case MovementState::FLY:
            if (a == nullptr) return;
            a->SetBool(AnimationHash::MOVE, false);
            a->SetBool(AnimationHash::ATTACK, false);
            if (CanFly()) a->SetBool(AnimationHash::FLY, true);
            return;
    }
}

void BotAnimation::OnStateKept(MovementState state) {
    if (state == MovementState::ATTACK) ChooseVariant();
}

void BotAnimation::MoveWith(int speed) {
    Animator* a = thisAnimator.Get();
    if (a == nullptr) return;
    a->SetBool(AnimationHash::MOVE, true);
    a->SetInteger(AnimationHash::SPEED, speed);
    a->SetBool(AnimationHash::ATTACK, false);
    if (CanFly()) a->SetBool(AnimationHash::FLY, false);
}

void BotAnimation::ChooseVariant() {
    const int32_t id = ChooseAttackID();
    // -1 means no new choice, so the animator keeps its previous "AttackID"; re-entering ATTACK
    // within the gap reuses that variant.
    if (id == -1) return;
    if (Animator* a = thisAnimator.Get()) a->SetInteger(AnimationHash::ATTACK_ID, id);
}

}  // namespace rf
