#pragma once
// Mounted movement of riders and beasts. The unit keeps moving while it attacks (a charge, at
// running speed), aims `lookAtRightDist` to the side of its target so that the weapon on its
// right passes through it, and after each blow (Attacked) charges straight on for 3 s without
// turning; a new blow restarts the 3 s, and leaving the battlefield ends the charge at once.
#include "platform/Routine.h"
#include "units/BasicMovement.h"

namespace rf {

class HorseMovement : public Behaviour<HorseMovement, BasicMovement> {
public:
    float lookAtRightDist = 0.75f;  // aim this far to the target's left as the rider sees it (template)
    bool attacked = false;          // charging straight after a blow

    using BasicMovement::Initialize;
    using BasicMovement::RotateToTarget;
    // Stores the body, transform, speeds and turning part.
    void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart) override;
    // A step forward in every state but IDLE; outside the battlefield a charge ends first.
    void Move(MovementState state) override;
    // Turns towards the point beside the target, unless charging.
    void RotateToTarget(Vector3 targetEnemyPos) override;
    // A blow landed: charge straight for the next 3 s ("ResetAttacked" restarted).
    void Attacked();
    // Turning parts straight and no charge pending.
    void ResetEverything() override;

private:
    Routine ResetAttacked();
    void EndCharge();
    const WaitSeconds wait_3s{3.0f};
};

}  // namespace rf
