#pragma once
// Walking movement of soldiers on foot. The unit steps forward only while running or walking
// (never while attacking or standing), and a stationary unit (`isStationary`, a tower) never
// steps at all but still turns towards its target.
#include "units/BasicMovement.h"

namespace rf {

class HumanMovement : public Behaviour<HumanMovement, BasicMovement> {
public:
    bool isStationary = false;  // the unit never moves (template)

    using BasicMovement::Initialize;
    using BasicMovement::RotateToTarget;
    // Stores the body, transform, speeds and turning part.
    void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart) override;
    // A step forward in RUN and MOVE_FORWARD unless stationary.
    void Move(MovementState state) override;
    // The common turning request.
    void RotateToTarget(Vector3 targetEnemyPos) override;
};

}  // namespace rf
