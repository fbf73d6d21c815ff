/*
 * Layers a timed charge over the common movement: a ram raises a flag and starts a named routine
 * that lowers it after the wait. While the flag is up, turning requests stop after the secondary
 * parts. Leaving the battlefield and resetting lower it early through the same helper, which also
 * stops the routine.
 */
#include "units/ChariotMovement.h"

namespace rf {

namespace {
constexpr const char* kResetAttacked = "ResetAttacked";
}  // namespace

void ChariotMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate,
                                 Transform* rotatePart, const std::vector<Ref<Transform>>* secondaryParts) {
    BasicMovement::Initialize(rb, tr, run, walk, rotate, rotatePart, secondaryParts);
}

void ChariotMovement::Move(MovementState state) {
    if (state == MovementState::IDLE) return;
    // Tested before the step, so a vehicle that has left the field can turn again instead of
    // driving straight on until the wait runs out.
    if (attacked && !InsideBounds()) EndCharge();
    BasicMovement::Move(state);
}

void ChariotMovement::RotateToTarget(Vector3 targetEnemyPos) {
    // Comes before the charge check so that the secondary parts go on tracking during a charge.
    RotateToTarget(targetEnemyPos, false);
    if (attacked) return;
    BasicMovement::RotateToTarget(targetEnemyPos);
}

void ChariotMovement::Attacked() {
    attacked = true;
    // Drops the earlier countdown: rams at 0 s and 2 s end the charge at 5 s, not 3 s.
    StopRoutine(kResetAttacked);
    StartRoutine(kResetAttacked, ResetAttacked());
}

void ChariotMovement::ResetEverything() {
    BasicMovement::ResetEverything();
    // Deactivating a unit ends its routines but not the flag; a charge must not outlive its battle.
    EndCharge();
}

Routine ChariotMovement::ResetAttacked() {
    co_await wait_3s;
    attacked = false;
}

void ChariotMovement::EndCharge() {
    StopRoutine(kResetAttacked);
    attacked = false;
}

}  // namespace rf
