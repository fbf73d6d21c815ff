#pragma once
// The free battle camera: flies with the move joystick within a box and turns by drags on the rest
// of the screen. Pitch is kept within ±60 degrees and the roll is always removed.
#include "core/Quaternion.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Joystick_Single;
class Transform;

class Camera_Best : public Behaviour<Camera_Best> {
public:
    Ref<Joystick_Single> joystickMove;
    Vector3 maxBounds{70.0f, 40.0f, 50.0f};
    Vector3 minBounds{-70.0f, 3.0f, -70.0f};
    float speed = 1.0f;        // scene units per second at full deflection
    float rotateSpeed = 1.0f;  // degrees of turn per pixel of drag
    bool canPlay = false;
    Ref<Transform> thisTrans;
    Vector3 startPos;
    Quaternion startRot;

    // Records the camera's current pose as its start pose.
    void InitValues();
    // Back to the start pose (recording it first if that never happened).
    void ResetEverything();
    void Update() override;
    // Turns by a drag of `amount` pixels: pitch from vertical, yaw from horizontal drag.
    void Rotate(Vector2 amount);
    // Flies along the camera's own axes by `localDirection` × `distance`, clamped into the box.
    void Fly(Vector3 localDirection, float distance);

private:
    bool initialised_ = false;
};

}  // namespace rf
