#pragma once
// Wheeled movement of chariots and other rolling or ramming machines. The vehicle keeps moving
// while it attacks; its secondary turning parts (a gunner, a crew) track the target on every
// physics step, while the vehicle itself (or its main turning part) turns on every second step
// and not at all for 3 s after a ram (Attacked); a new ram restarts the 3 s, and leaving the
// battlefield ends the charge at once.
#include "platform/Routine.h"
#include "units/BasicMovement.h"

namespace rf {

class ChariotMovement : public Behaviour<ChariotMovement, BasicMovement> {
public:
    bool attacked = false;  // charging straight after a ram

    using BasicMovement::Initialize;
    using BasicMovement::RotateToTarget;
    // Stores the body, transform, speeds, main turning part and secondary parts.
    void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart,
                    const std::vector<Ref<Transform>>* secondaryParts) override;
    // A step forward in every state but IDLE; outside the battlefield a charge ends first.
    void Move(MovementState state) override;
    // Secondary parts every step; the main part or body every second step unless charging.
    void RotateToTarget(Vector3 targetEnemyPos) override;
    // A ram landed: charge straight for the next 3 s ("ResetAttacked" restarted).
    void Attacked();
    // Turning parts straight and no charge pending.
    void ResetEverything() override;

private:
    Routine ResetAttacked();
    void EndCharge();
    const WaitSeconds wait_3s{3.0f};
};

}  // namespace rf
