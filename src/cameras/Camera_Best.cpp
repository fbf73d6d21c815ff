#include "cameras/Camera_Best.h"

#include <algorithm>

#include "cameras/Joystick_Single.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

void Camera_Best::InitValues() {
    thisTrans = &transform();
    startPos = transform().position();
    startRot = transform().rotation();
    initialised_ = true;
}

void Camera_Best::ResetEverything() {
    if (!initialised_) InitValues();
    transform().SetPositionAndRotation(startPos, startRot);
}

void Camera_Best::Fly(Vector3 localDirection, float distance) {
    Vector3 p = transform().position() + transform().rotation() * localDirection * distance;
    p.x = std::clamp(p.x, minBounds.x, maxBounds.x);
    p.y = std::clamp(p.y, minBounds.y, maxBounds.y);
    p.z = std::clamp(p.z, minBounds.z, maxBounds.z);
    transform().SetPosition(p);
}

void Camera_Best::Update() {
    Joystick_Single* stick = joystickMove.Get();
    if (!canPlay || !stick || !stick->isDraging) return;
    Vector2 d = stick->GetInputDirection().Normalized();
    Fly({d.x, 0.0f, d.y}, speed * stick->GetInputValue() * world().clock().deltaTime());
}

void Camera_Best::Rotate(Vector2 amount) {
    if (!canPlay) return;
    // Pitch and yaw are read from the current rotation at every call, the drag added, and the
    // pitch clamped before the rotation is rebuilt, so the view never flips over at ±60°.
    Vector3 e = transform().rotation().EulerAngles();
    float current = e.x > 180.0f ? e.x - 360.0f : e.x;  // signed, in (-180, 180]
    float pitch = std::clamp(current + (-amount.y) * rotateSpeed, -60.0f, 60.0f);
    float yaw = e.y + amount.x * rotateSpeed;
    transform().SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
}

}  // namespace rf
