/*
 * Fly moves the rig and Zoom moves the camera inside it, so the two motions have separate resets:
 * ResetEverything leaves the zoom as it is and ResetCameraPosition leaves the rig. Update feeds
 * the stick to Fly, which checks `canPlay` itself because it can also be called directly.
 */
#include "cameras/Camera_SetupArmy.h"

#include <algorithm>

#include "cameras/Joystick_Single.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

void Camera_SetupArmy::InitValues() {
    thisTrans = &transform();
    startPos = transform().position();
    startRot = transform().rotation();
    initialised_ = true;
}

void Camera_SetupArmy::ResetEverything() {
    // Called before InitValues, the current pose becomes the start pose rather than the origin.
    if (!initialised_) InitValues();
    transform().SetPositionAndRotation(startPos, startRot);
}

void Camera_SetupArmy::ResetCameraPosition() {
    if (Transform* cam = cameraTrans.Get()) cam->SetLocalPosition(cameraStartPos);
}

void Camera_SetupArmy::Zoom(float amount) {
    Transform* cam = cameraTrans.Get();
    if (!cam) return;
    const Vector3 candidate = cam->position() + cam->forward() * amount;
    // The step is not shortened to fit: with a minimum of 4, a step from height 5 to 3.9 leaves
    // the camera at 5.
    if (candidate.y > minZoomY && candidate.y < maxZoomY) cam->SetPosition(candidate);
}

void Camera_SetupArmy::Fly(Vector2 direction, float value) {
    if (!canPlay) return;
    const Vector2 d = direction.Normalized();
    Vector3 p = transform().position() +
                transform().rotation() * Vector3{d.x, 0.0f, d.y} * (speed * value * world().clock().deltaTime());
    p.x = std::clamp(p.x, minBounds.x, maxBounds.x);
    // Both default y limits are 0, which pins the rig's height.
    p.y = std::clamp(p.y, minBounds.y, maxBounds.y);
    p.z = std::clamp(p.z, minBounds.z, maxBounds.z);
    transform().SetPosition(p);
}

void Camera_SetupArmy::Update() {
    Joystick_Single* stick = joystickMove.Get();
    if (!canPlay || !stick || !stick->isDraging) return;
    Fly(stick->GetInputDirection(), stick->GetInputValue());
}

}  // namespace rf
