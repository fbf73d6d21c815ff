#pragma once
// The battle camera's desktop controls beside its on-screen ones: W A S D fly it along its view
// (Q, E down and up), the wheel flies it forward or back, and a drag with the right button turns
// it as a drag on the screen does. Like every input of the battle camera they act only while its
// `canPlay` is set. The flight is on the frame's time, which the battle's pace leaves alone.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Camera_Best;

class Camera_BestKeys : public Behaviour<Camera_BestKeys> {
public:
    Ref<Camera_Best> camera;   // the camera on this object when not given
    float wheelStep = 2.0f;    // scene units per wheel step
    float dragTurn = 0.25f;    // a right-button drag turns this share of a screen drag as long

    void Start() override;
    void Update() override;
};

}  // namespace rf
