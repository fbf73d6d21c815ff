/*
 * Moves a unit's rigid body forward in fixed steps and turns the body or chosen parts towards a
 * point on the ground plane. Initialize() must supply the body and transform first, as Move() and
 * the turning calls do nothing without them. A turning request passes the every-second-call
 * filter, then picks the main or the secondary parts, and TurnPart() does one step for each.
 * ResetEverything() clears the turning state but keeps the references and speeds for the next
 * Initialize().
 */
#include "units/BasicMovement.h"

#include "battle/GameController.h"
#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "units/AllReferencesManager.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
// A speed of 5 gives 5 × 0.008 = 0.04 m per step.
constexpr float kStepPerSpeed = 0.008f;    // metres per physics step per unit of speed
constexpr float kTurnPerSpeed = 0.05f;     // degrees per turning step per unit of turning speed
constexpr float kFacingDot = 0.99f;        // within about 8 degrees the part snaps onto its aim
}  // namespace

void BasicMovement::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
}

void BasicMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate) {
    Initialize(rb, tr, run, walk, rotate, nullptr, nullptr);
}

void BasicMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart) {
    Initialize(rb, tr, run, walk, rotate, rotatePart, nullptr);
}

void BasicMovement::Initialize(Rigidbody* rb, Transform* tr, float run, float walk, float rotate, Transform* rotatePart,
                               const std::vector<Ref<Transform>>* secondaryParts) {
    thisRB = rb;
    thisTR = tr;
    runSpeed = run;
    walkSpeed = walk;
    // Doubling makes up for the skipped requests: a given 40 is stored as 80, so a turn is 80 ×
    // 0.05 = 4 degrees on every second request, 2 on average. It starts from the argument, not the
    // stored field, so repeated calls don't compound. Changing skipRotateFrame afterwards would
    // leave the speed mismatched.
    rotateSpeed = skipRotateFrame ? rotate * 2.0f : rotate;
    rotateTransform = rotatePart;
    // Assigning into the kept vector reuses its storage from battle to battle.
    if (secondaryParts) secondaryRotateTransforms = *secondaryParts;
    else secondaryRotateTransforms.clear();
}

void BasicMovement::Move(MovementState state) {
    Rigidbody* rb = thisRB.Get();
    if (rb == nullptr || !thisTR) return;
    const float speed = state == MovementState::MOVE_FORWARD ? walkSpeed : runSpeed;
    // The step follows the body's own facing, so a unit that turns only a separate part keeps
    // moving where its body points.
    const Vector3 forward = rb->rotation() * Vector3::Forward();
    targetPos = rb->position() + forward * (speed * kStepPerSpeed);
    rb->MovePosition(targetPos);
}

void BasicMovement::RotateToTarget(Vector3 targetEnemyPos) {
    if (skipRotateFrame) {
        // After a reset the flag is false, so the first request only sets it and the second one
        // turns.
        const bool wasSet = rotateFlag;
        rotateFlag = !rotateFlag;
        if (!wasSet) return;
    }
    RotateToTarget(targetEnemyPos, true);
}

// Calling this form directly bypasses the skipping, so secondary parts turn on each call, yet with
// the same stored speed, doubled or not.
void BasicMovement::RotateToTarget(Vector3 targetEnemyPos, bool mainTransform) {
    if (!thisRB || !thisTR) return;
    if (mainTransform) {
        TurnPart(rotateTransform.Get(), targetEnemyPos);
        return;
    }
    for (const Ref<Transform>& part : secondaryRotateTransforms)
        if (Transform* t = part.Get()) TurnPart(t, targetEnemyPos);
}

void BasicMovement::TurnPart(Transform* part, Vector3 targetEnemyPos) {
    tempRotateTransform = part;
    Rigidbody* rb = thisRB.Get();
    const Vector3 from = part ? part->position() : rb->position();
    const Quaternion rotation = part ? part->rotation() : rb->rotation();
    // Taking the height from the part itself keeps the aim level, so a higher or lower target
    // causes no tilt.
    const Vector3 aim(targetEnemyPos.x, from.y, targetEnemyPos.z);
    const Vector3 toAim = (aim - from).Normalized();

    // With a stored speed of 80, a part 10 degrees off (dot 0.985) turns 4 degrees; at 6 degrees
    // off (dot 0.995) the next step snaps it exactly onto the aim.
    if (Vector3::Dot(rotation * Vector3::Forward(), toAim) >= kFacingDot) {
        const Quaternion facing = Quaternion::LookRotation(toAim, Vector3::Up());
        if (part) part->SetRotation(facing);
        else rb->SetRotation(facing);
        return;
    }
    // A target straight behind gives a dot product of 0 and so counts as left, which still yields
    // a turn.
    rotateSpeedSign = Vector3::Dot(rotation * Vector3::Right(), toAim) > 0.0f ? 1 : -1;
    const Quaternion turn =
        Quaternion::AngleAxis(rotateSpeed * static_cast<float>(rotateSpeedSign) * kTurnPerSpeed, Vector3::Up());
    // The turn stands on the left of the product so that it is applied about the world vertical,
    // even if the part is tilted.
    if (part) part->SetRotation(turn * rotation);
    else rb->MoveRotation(turn * rotation);
}

void BasicMovement::ResetEverything() {
    if (Transform* t = rotateTransform.Get()) t->SetLocalRotation(Quaternion::Identity());
    for (const Ref<Transform>& part : secondaryRotateTransforms)
        if (Transform* t = part.Get()) t->SetLocalRotation(Quaternion::Identity());
    // The turning rhythm starts afresh, so a reused unit turns on the same steps as a new one.
    rotateFlag = false;
    rotateSpeedSign = 1;
    tempRotateTransform = nullptr;
    targetPos = Vector3();
}

bool BasicMovement::InsideBounds() const {
    const GameController* gc = world().system<SharedManagers>().gameController.Get();
    if (gc == nullptr || !thisTR) return true;
    // Only x and z are tested, so height has no influence on the result.
    const Vector3 p = thisTR->position();
    return gc->IsInsideBounds(p.x, p.z);
}

}  // namespace rf
