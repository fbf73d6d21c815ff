/*
 * Filters step requests by state and hands the rest of the work to the common movement unchanged.
 */
#include "units/HumanMovement.h"

namespace rf {

void HumanMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart) {
    BasicMovement::Initialize(rb, tr, run, walk, rotate, rotatePart);
}

void HumanMovement::Move(MovementState state) {
    if (isStationary) return;
    // Lists the states that step, so a new movement state leaves soldiers standing until it is
    // named here.
    if (state == MovementState::RUN || state == MovementState::MOVE_FORWARD) BasicMovement::Move(state);
}

void HumanMovement::RotateToTarget(Vector3 targetEnemyPos) { BasicMovement::RotateToTarget(targetEnemyPos); }

}  // namespace rf
