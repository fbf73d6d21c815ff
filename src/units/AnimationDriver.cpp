/*
 * Turns a change of movement state into one call of a driver's hook and carries the animator work
 * common to soldiers, machines and chariots. Animate() polls the movement found through the hub
 * and picks OnStateChanged or OnStateKept. Operations on all animators go through AnimatorCount()
 * and AnimatorAt(), so the drivers decide what the indices mean. Drivers call ChooseAttackID() and
 * PlayDeath() from their hooks.
 */
#include "units/AnimationDriver.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "units/AllReferencesManager.h"
#include "units/AnimationHash.h"
#include "units/BotMovement.h"

namespace rf {

void AnimationDriver::Awake() {
    if (!referecesManager) referecesManager = gameObject().GetComponent<AllReferencesManager>();
    if (!thisAnimator) thisAnimator = gameObject().GetComponent<Animator>();
}

BotMovement* AnimationDriver::Movement() const {
    const AllReferencesManager* hub = referecesManager.Get();
    return hub ? hub->botMovement.Get() : nullptr;
}

float AnimationDriver::Now() const { return world().clock().time(); }

bool AnimationDriver::CanFly() const {
    const BotMovement* m = Movement();
    return m != nullptr && m->canFly;
}

void AnimationDriver::Animate() {
    const BotMovement* m = Movement();
    if (m == nullptr) return;
    const MovementState s = m->currentMovementState;
    if (s != lastMovementState) {
        // The hook runs before the new state is stored, so inside it lastMovementState still holds
        // the state being left.
        OnStateChanged(s);
        lastMovementState = s;
    } else {
        OnStateKept(s);
    }
}

void AnimationDriver::InitializeAtackSpeed(float attackSpeed) {
    for (int i = 0, n = AnimatorCount(); i < n; ++i)
        if (Animator* a = AnimatorAt(i)) a->SetFloat(AnimationHash::ATTACK_SPEED, attackSpeed);
}

void AnimationDriver::InitializeMovementSpeed(float movementSpeed) {
    for (int i = 0, n = AnimatorCount(); i < n; ++i)
        if (Animator* a = AnimatorAt(i)) a->SetFloat(AnimationHash::MOVEMENT_SPEED, movementSpeed);
}

// Undoes what a death leaves behind: the culling mode set by PlayDeath() and an animator switched
// off by DisableAnimators().
void AnimationDriver::ResetEverything() {
    for (int i = 0, n = AnimatorCount(); i < n; ++i) {
        Animator* a = AnimatorAt(i);
        if (a == nullptr) continue;
        a->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
        a->SetEnabled(true);
        a->Rebind();
    }
    // The rebound animators stand idle with default parameters; so does the driver.
    lastMovementState = MovementState::IDLE;
    // Far enough back that the first choice passes even at game time 0: 0 - (-100) = 100, well
    // above the default gap of 1.
    lastTime_attackID = -100.0f;
}

int32_t AnimationDriver::ChooseAttackID() {
    const BotMovement* m = Movement();
    if (m == nullptr) return -1;
    const float now = Now();
    // With a gap of 1 second and a stamp at 12.0, a call at 12.6 gets -1 and leaves the stamp
    // alone; one at 13.0 chooses again.
    if (now - lastTime_attackID < timeBetween_attackID) return -1;
    lastTime_attackID = now;
    return m->GetAttackID();
}

void AnimationDriver::PlayDeath() {
    Animator* a = thisAnimator.Get();
    if (a == nullptr) return;
    a->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
    a->SetBool(AnimationHash::MOVE, false);
    a->SetTrigger(AnimationHash::DIE);
}

}  // namespace rf
