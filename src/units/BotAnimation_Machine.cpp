/*
 * Drives a machine and one crew animator as a pair, the crew showing the attack through a flag and
 * the machine through a separate trigger. State changes reach both in OnStateChanged(), but
 * entering ATTACK only halts the machine. Its own attack waits for Animation_AttackMachine(),
 * which the animation event listener calls. The attack variant goes to the crew alone and is
 * chosen once per entry into ATTACK.
 */
#include "units/BotAnimation_Machine.h"

#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

Animator* BotAnimation_Machine::AnimatorAt(int i) const {
    if (i == 0) return thisAnimator.Get();
    if (i == 1) return humanAnimator.Get();
    return nullptr;
}

void BotAnimation_Machine::OnStateChanged(MovementState state) {
    Animator* machine = thisAnimator.Get();
    Animator* crew = humanAnimator.Get();
    switch (state) {
        case MovementState::IDLE:
            // Both animators must exist and be initialised, otherwise neither changes; the other
            // states treat each one on its own.
            if (machine == nullptr || crew == nullptr || !machine->isInitialized() || !crew->isInitialized()) return;
            machine->SetBool(AnimationHash::MOVE, false);
            crew->SetBool(AnimationHash::ATTACK, false);
            crew->SetBool(AnimationHash::MOVE, false);
            return;
        case MovementState::RUN:
            MoveWith(0);
            return;
        case MovementState::MOVE_FORWARD:
            MoveWith(1);
            return;
        case MovementState::ATTACK: {
            const int32_t id = ChooseAttackID();
            // The variant precedes the "Attack" flag so the crew doesn't start with an old one; on
            // -1 the earlier value stays.
            if (crew != nullptr && id != -1) crew->SetInteger(AnimationHash::ATTACK_ID, id);
            if (machine != nullptr) machine->SetBool(AnimationHash::MOVE, false);
            if (crew != nullptr) {
                crew->SetBool(AnimationHash::ATTACK, true);
                crew->SetBool(AnimationHash::MOVE, false);
            }
            return;
        }
        case MovementState::DEAD:
            PlayDeath();
            return;
        case MovementState::FLY:
            return;
    }
}

// The machine gets no "Attack" reset here because on it that parameter is a trigger, not a lasting
// flag as on the crew.
void BotAnimation_Machine::MoveWith(int speed) {
    if (Animator* machine = thisAnimator.Get()) {
        machine->SetBool(AnimationHash::MOVE, true);
        machine->SetInteger(AnimationHash::SPEED, speed);
    }
    if (Animator* crew = humanAnimator.Get()) {
        crew->SetBool(AnimationHash::MOVE, true);
        crew->SetInteger(AnimationHash::SPEED, speed);
        crew->SetBool(AnimationHash::ATTACK, false);
    }
}

// The crew's animator keeps running; ResetEverything() switches the machine's back on.
void BotAnimation_Machine::DisableAnimators() {
    if (Animator* machine = thisAnimator.Get()) machine->SetEnabled(false);
}

// Clears "Move" itself, so it doesn't depend on the ATTACK state having halted the machine first.
void BotAnimation_Machine::Animation_AttackMachine() {
    Animator* machine = thisAnimator.Get();
    if (machine == nullptr) return;
    machine->SetBool(AnimationHash::MOVE, false);
    machine->SetTrigger(AnimationHash::ATTACK);
}

// Touches only the crew and leaves lastMovementState as it is, so Animate() doesn't raise these
// flags again until the movement state changes.
void BotAnimation_Machine::Animation_GetHit() {
    Animator* crew = humanAnimator.Get();
    if (crew == nullptr) return;
    crew->SetBool(AnimationHash::ATTACK, false);
    crew->SetBool(AnimationHash::MOVE, false);
}

}  // namespace rf
