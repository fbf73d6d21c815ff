#pragma once
// The common base of the three ground movements (walking, mounted, wheeled): on each physics
// step it moves the unit's body straight ahead and turns it, or one of its parts, towards the
// target. The movement state machine decides; this only carries the decision out.
//
// Conventions: a step forward is a fixed length per physics step (speed × 0.008 m), never scaled
// by the step's duration, so the physics rate must be fixed. A turning step either snaps the part
// to face the aim point (when within a dot product of 0.99, about 8 degrees) or turns it about the
// world vertical by rotateSpeed × 0.05 degrees. With `skipRotateFrame` the main part turns only on
// every second request, at double speed. "None" for a part means the body itself, which is turned
// through its rigid body (set at once when snapping, moved at the next physics step otherwise).
#include <cstdint>
#include <vector>

#include "core/MovementState.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;
class Rigidbody;
class Transform;

class BasicMovement : public Component {
public:
    Ref<AllReferencesManager> referencesManager;          // the unit's hub, found at creation
    Ref<Rigidbody> thisRB;                                // the body moved and turned
    Ref<Transform> thisTR;                                // the unit's root transform
    Ref<Transform> rotateTransform;                       // part turned towards the target; none: the body
    std::vector<Ref<Transform>> secondaryRotateTransforms;  // further turning parts (wheeled only)
    Ref<Transform> tempRotateTransform;                   // part of the current turning step
    float runSpeed = 0.0f;
    float walkSpeed = 0.0f;
    float rotateSpeed = 0.0f;    // doubled at Initialize when skipRotateFrame is set
    int32_t rotateSpeedSign = 1;  // +1 turns right, -1 left
    bool skipRotateFrame = true;  // turn the main part on every second request only (template)
    Vector3 targetPos;            // where the body was last moved to
    bool rotateFlag = false;      // alternates with each turning request when skipRotateFrame

    // Creation: finds the hub.
    void Awake() override;

    // Stores the body, transform and speeds for the battle; the shorter forms pass no parts.
    virtual void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate);
    virtual void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart);
    virtual void Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart,
                            const std::vector<Ref<Transform>>* secondaryParts);
    // One physics step forward for `state`: walking speed in MOVE_FORWARD, running speed otherwise.
    virtual void Move(MovementState state);
    // A turning request of the main part (every second one with skipRotateFrame).
    virtual void RotateToTarget(Vector3 targetEnemyPos);
    // One turning step of the main part (`mainTransform`) or of every secondary part.
    virtual void RotateToTarget(Vector3 targetEnemyPos, bool mainTransform);
    // Back to the reusable state: turning parts straight, turning rhythm from the start.
    virtual void ResetEverything();

protected:
    // One turning step of `part` (null: the body) towards `targetEnemyPos`.
    void TurnPart(Transform* part, Vector3 targetEnemyPos);
    // Whether the unit stands strictly inside the battlefield (true without a battle controller).
    bool InsideBounds() const;
};

}  // namespace rf
