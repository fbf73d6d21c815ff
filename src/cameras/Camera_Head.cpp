/*
 * Update turns the anchor by the look stick, and LateUpdate moves this camera towards the anchor's
 * pose, so the stick never turns the camera directly. Both do nothing until a target is set, which
 * Init does.
 */
#include "cameras/Camera_Head.h"

#include "cameras/CameraMath.h"
#include "cameras/Joystick_Single.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

void Camera_Head::Init(Transform& anchor) {
    if (!thisTr) thisTr = &transform();
    target = &anchor;
    thisTr->SetPositionAndRotation(anchor.position(), anchor.rotation());
}

void Camera_Head::Update() {
    Joystick_Single* stick = joystick.Get();
    Transform* anchor = target.Get();
    if (!canPlay || !stick || !stick->isDraging || !anchor) return;
    Vector2 d = stick->GetInputDirection().Normalized();
    float k = rotateSpeed * stick->GetInputValue() * world().clock().deltaTime();
    Quaternion q = anchor->localRotation() * Quaternion::Euler(-d.y * k, d.x * k, 0.0f);
    Vector3 e = q.EulerAngles();
    // Rebuilding from clamped pitch and yaw drops the roll that repeated turns would build up.
    anchor->SetLocalRotation(Quaternion::Euler(ClampAngle(e.x, -20.0f, 20.0f), ClampAngle(e.y, -20.0f, 20.0f), 0.0f));
}

void Camera_Head::LateUpdate() {
    Transform* anchor = target.Get();
    Transform* self = thisTr.Get();
    if (!anchor || !self) return;
    float dt = world().clock().deltaTime() * pace;
    // With pace 2 and a 0.02 s frame the step is at most 12 × 0.04 = 0.48 units.
    self->SetPosition(Vector3::MoveTowards(self->position(), anchor->position(), speed1 * dt));
    self->SetRotation(Quaternion::RotateTowards(self->rotation(), anchor->rotation(), speed2 * dt));
}

}  // namespace rf
