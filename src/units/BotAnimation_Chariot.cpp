/*
 * Animates a vehicle and a crew of varying size, with the crew's attacks spread out by a timed
 * routine. State changes set the vehicle at once, while entering ATTACK leaves the crew's "Attack"
 * flags to HumanAttackDelay(). The routine outlives the call that starts it, so idling, restarting
 * and resetting stop it by its task name first. The attack variant is chosen only on entry, since
 * OnStateKept() is not overridden.
 */
#include "units/BotAnimation_Chariot.h"

#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

void BotAnimation_Chariot::Awake() {
    AnimationDriver::Awake();
    humanAnimatorsLength = static_cast<int32_t>(humanAnimators.size());
}

Animator* BotAnimation_Chariot::Crew(int32_t k) const {
    // The count is taken once in Awake(), so the list's present size is checked too, in case it
    // has become shorter since.
    if (k < 0 || k >= humanAnimatorsLength || k >= static_cast<int32_t>(humanAnimators.size())) return nullptr;
    return humanAnimators[static_cast<std::size_t>(k)].Get();
}

// Index 0 is the vehicle, so crew numbers shift by one: animator 3 is crew member 2.
Animator* BotAnimation_Chariot::AnimatorAt(int i) const { return i == 0 ? thisAnimator.Get() : Crew(i - 1); }

void BotAnimation_Chariot::OnStateChanged(MovementState state) {
    Animator* vehicle = thisAnimator.Get();
    switch (state) {
        case MovementState::IDLE: {
            if (vehicle == nullptr || !vehicle->isInitialized()) return;
            // All crew animators are checked before anything is written, so the vehicle and crew
            // go idle together or not at all. The loop below relies on this when it uses Crew(k)
            // without a null check.
            for (int32_t k = 0; k < humanAnimatorsLength; ++k) {
                const Animator* crew = Crew(k);
                if (crew == nullptr || !crew->isInitialized()) return;
            }
            vehicle->SetBool(AnimationHash::MOVE, false);
            // Stopped before the flags are cleared, or a waiting routine could raise "Attack"
            // again on an idle crew.
            StopRoutine(kCrewDelayTask);
            for (int32_t k = 0; k < humanAnimatorsLength; ++k) Crew(k)->SetBool(AnimationHash::ATTACK, false);
            return;
        }
        case MovementState::RUN:
            MoveWith(0);
            return;
        case MovementState::MOVE_FORWARD:
            MoveWith(1);
            return;
        case MovementState::ATTACK: {
            const int32_t id = ChooseAttackID();
            if (id != -1)
                for (int32_t k = 0; k < humanAnimatorsLength; ++k)
                    if (Animator* crew = Crew(k)) crew->SetInteger(AnimationHash::ATTACK_ID, id);
            if (vehicle != nullptr) vehicle->SetBool(AnimationHash::MOVE, true);
            StopRoutine(kCrewDelayTask);
            StartRoutine(kCrewDelayTask, HumanAttackDelay());
            return;
        }
        case MovementState::DEAD:
            PlayDeath();
            return;
        case MovementState::FLY:
            return;
    }
}

void BotAnimation_Chariot::MoveWith(int speed) {
    if (Animator* vehicle = thisAnimator.Get()) {
        vehicle->SetBool(AnimationHash::MOVE, true);
        vehicle->SetInteger(AnimationHash::SPEED, speed);
    }
    for (int32_t k = 0; k < humanAnimatorsLength; ++k)
        if (Animator* crew = Crew(k)) crew->SetBool(AnimationHash::ATTACK, false);
}

Routine BotAnimation_Chariot::HumanAttackDelay() {
    for (int32_t k = 0; k < humanAnimatorsLength; ++k) {
        // The waits add up: draws of 0.2, 0.4 and 0.1 seconds start three crew members at 0.2, 0.6
        // and 0.7. An absent member still uses up its wait.
        co_await WaitSeconds{world().random().Range(minAttackDelay, maxAttackDelay)};
        if (Animator* crew = Crew(k)) crew->SetBool(AnimationHash::ATTACK, true);
    }
}

void BotAnimation_Chariot::ResetEverything() {
    // Must come before the rebind, so that no pending step sets "Attack" on a freshly reset crew
    // animator.
    StopRoutine(kCrewDelayTask);
    AnimationDriver::ResetEverything();
}

void BotAnimation_Chariot::DisableAnimators() {
    if (Animator* vehicle = thisAnimator.Get()) vehicle->SetEnabled(false);
}

}  // namespace rf
