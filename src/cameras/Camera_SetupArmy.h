#pragma once
// The set-up camera: a two-piece rig shown while armies are placed. The rig (this object) flies
// over the field with the move joystick, clamped into a box and never turning; the camera inside
// it (`cameraTrans`) zooms along its own view between two heights. The start pose looks from the
// south at the field's centre, so blue (x < 0) is on the left and red on the right.
#include "core/Quaternion.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Joystick_Single;
class Transform;

class Camera_SetupArmy : public Behaviour<Camera_SetupArmy> {
public:
    Ref<Joystick_Single> joystickMove;
    Ref<Transform> cameraTrans;                 // the camera inside the rig; zoom moves it
    Vector3 maxBounds{60.0f, 0.0f, 40.0f};      // the box that holds the rig's position
    Vector3 minBounds{-60.0f, 0.0f, -60.0f};
    float maxZoomY = 60.0f;                     // the camera's height stays strictly between these
    float minZoomY = 4.0f;
    float speed = 1.0f;                         // scene units per second at full deflection
    Vector3 cameraStartPos;                     // the camera's local position after a reset
    bool canPlay = false;                       // the rig takes joystick input
    Ref<Transform> thisTrans;
    Vector3 startPos;
    Quaternion startRot;

    // Takes the rig's transform and records its current world pose as the start pose.
    void InitValues();
    // Back to the start pose (recording it first if InitValues never ran).
    void ResetEverything();
    // The camera back to `cameraStartPos` inside the rig (undoes all zoom).
    void ResetCameraPosition();
    // Moves the camera `amount` along its view (positive zooms in) if its height stays strictly
    // between the limits; otherwise the whole step is refused.
    void Zoom(float amount);
    // Flies the rig as the joystick does: `direction` (x right, y forward) at deflection `value`
    // for one frame. Only while `canPlay`.
    void Fly(Vector2 direction, float value);
    void Update() override;

private:
    bool initialised_ = false;
};

}  // namespace rf
