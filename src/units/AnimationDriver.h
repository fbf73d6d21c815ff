#pragma once
// Common part of the three animation drivers (BotAnimation, BotAnimation_Machine,
// BotAnimation_Chariot): each translates the unit's MovementState into parameters of the
// animators it drives, on the unit's root object next to the hub and its own animator.
//
// Animate() acts only when the movement state changed since the last call (the driver's action
// for the new state), except that a driver may refresh something while the state stays the same.
// The attack variant ("AttackID", from the movement's GetAttackID) is chosen when an attack
// starts and then at most once per `timeBetween_attackID` seconds. Times are game-clock seconds.
//
// A driver's animators are numbered: 0 is its own animator, 1 … n the crew's (machines and
// chariots). Absent animators are skipped by every operation.
#include <cstdint>

#include "core/MovementState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;
class Animator;
class BotMovement;

class AnimationDriver : public Component {
public:
    Ref<AllReferencesManager> referecesManager;  // the unit's hub
    Ref<Animator> thisAnimator;                  // the animator on the driver's own object
    MovementState lastMovementState = MovementState::IDLE;
    float lastTime_attackID = -100.0f;  // game time of the last attack variant choice
    float timeBetween_attackID = 1.0f;  // least time between two choices

    // Finds the hub and the own animator on the same object (unless already set).
    void Awake() override;

    // Runs the action for the movement's current state when it changed since the last call.
    void Animate();
    // "AttackSpeedMultiplier" = `attackSpeed` on every animator of the driver.
    void InitializeAtackSpeed(float attackSpeed);
    // "MovementSpeedMultiplier" = `movementSpeed` on every animator of the driver.
    void InitializeMovementSpeed(float movementSpeed);
    // Every animator culls, is enabled and rebound to its default state; the driver forgets the
    // last state and variant choice, matching the rebound parameters.
    virtual void ResetEverything();
    // Switches off the driver's own animator (machines and chariots; soldiers keep theirs).
    virtual void DisableAnimators() {}

    // Number of animators: the own one and the crew's.
    virtual int AnimatorCount() const = 0;
    // Animator `i` (0 own, 1 … crew), null when absent.
    virtual Animator* AnimatorAt(int i) const = 0;

protected:
    // The driver's action on entering `state`.
    virtual void OnStateChanged(MovementState state) = 0;
    // Called instead while `state` stays the same.
    virtual void OnStateKept(MovementState state) {}

    // The attack variant choice: when `timeBetween_attackID` has passed since the last one, stamps
    // the time and returns the movement's GetAttackID(); otherwise (or without a movement) -1.
    int32_t ChooseAttackID();
    // Own animator: "Move" false, trigger "Die", and it animates also when off-screen.
    void PlayDeath();
    // Whether the unit can fly ("Fly" is touched only then).
    bool CanFly() const;
    BotMovement* Movement() const;
    float Now() const;
};

}  // namespace rf
