#pragma once
// The camera that rides with one unit: it chases the unit's camera anchor with a limited speed and
// turn rate (smoothing the unit's jolts); the look joystick turns the anchor within ±20 degrees of
// the unit's facing.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Joystick_Single;
class Transform;

class Camera_Head : public Behaviour<Camera_Head> {
public:
    Ref<Joystick_Single> joystick;
    float rotateSpeed = 60.0f;  // look speed, degrees per second at full deflection
    bool canPlay = false;
    Ref<Transform> thisTr;
    Ref<Transform> target;      // the unit's camera anchor
    float speed1 = 12.0f;       // follow speed, scene units per second
    float speed2 = 180.0f;      // turn speed, degrees per second
    // Battle frames per frame: the chase runs as fast as the battle does, so it keeps up with a
    // unit in a quickened battle (the look joystick stays on real time).
    float pace = 1.0f;

    // Follows `anchor` from now on, starting exactly at its pose.
    void Init(Transform& anchor);
    void Update() override;
    void LateUpdate() override;
};

}  // namespace rf
