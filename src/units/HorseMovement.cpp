/*
 * Adds a charge after each blow and a sideways aim to the common movement. A blow raises a flag
 * that blocks turning, and a named routine lowers it after the wait; leaving the field or
 * resetting ends both the flag and the routine at once.
 */
#include "units/HorseMovement.h"

#include "platform/Transform.h"

namespace rf {

namespace {
constexpr const char* kResetAttacked = "ResetAttacked";
}  // namespace

void HorseMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart) {
    BasicMovement::Initialize(rb, tr, run, walk, rotate, rotatePart);
}

void HorseMovement::Move(MovementState state) {
    if (state == MovementState::IDLE) return;
    // Must precede the step: with the flag down, the next turning request gets through and the
    // rider can come back to the field.
    if (attacked && !InsideBounds()) EndCharge();
    BasicMovement::Move(state);
}

void HorseMovement::RotateToTarget(Vector3 targetEnemyPos) {
    if (attacked) return;
    const Transform* tr = thisTR.Get();
    if (tr == nullptr) return;
    // The offset follows the rider's current right, not a world axis. With right() at (1, 0, 0)
    // and 0.75, a target at (4, 0, 10) gives the aim point (3.25, 0, 10).
    BasicMovement::RotateToTarget(targetEnemyPos - tr->right() * lookAtRightDist);
}

void HorseMovement::Attacked() {
    attacked = true;
    // Without this stop, the countdown of an earlier blow could end the new charge too soon.
    StopRoutine(kResetAttacked);
    StartRoutine(kResetAttacked, ResetAttacked());
}

void HorseMovement::ResetEverything() {
    BasicMovement::ResetEverything();
    // Deactivating a unit ends its routines but not the flag; a charge must not outlive its battle.
    EndCharge();
}

Routine HorseMovement::ResetAttacked() {
    co_await wait_3s;
    attacked = false;
}

void HorseMovement::EndCharge() {
    StopRoutine(kResetAttacked);
    attacked = false;
}

}  // namespace rf
