/*
 * Passes the movement of one finger to the camera's Rotate. The first finger down owns the pad
 * until it is released; presses, drags and releases of other fingers are ignored meanwhile.
 */
#include "cameras/Joystick_Single_Reposition.h"

#include "cameras/Camera_Best.h"

namespace rf {

void Joystick_Single_Reposition::Reset() {
    dragFingerID = -2;
    isDraging = false;
}

void Joystick_Single_Reposition::OnPointerDown(const PointerEvent& e) {
    if (dragFingerID != -2) return;
    dragFingerID = e.pointerId;
    isDraging = true;
}

void Joystick_Single_Reposition::OnDrag(const PointerEvent& e) {
    if (e.pointerId != dragFingerID) return;
    isDraging = true;
    if (cameraBest) cameraBest->Rotate(e.delta);
}

void Joystick_Single_Reposition::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == dragFingerID) Reset();
}

}  // namespace rf
