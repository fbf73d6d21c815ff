/*
 * Follows one pointer from press to release and passes the release event on if it counts as a tap.
 */
#include "cameras/DetectTap.h"

#include "cameras/TapManager.h"

namespace rf {

void DetectTap::OnPointerDown(const PointerEvent& e) {
    if (dragFingerID == -2) dragFingerID = e.pointerId;
}

void DetectTap::OnDrag(const PointerEvent& e) {
    if (e.pointerId == dragFingerID) isDraging = true;
}

void DetectTap::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != dragFingerID) return;
    // Must be worked out before the reset below clears `isDraging`.
    const bool tap = !isDraging && !e.canceled;
    dragFingerID = -2;
    isDraging = false;
    if (tap)
        if (TapManager* manager = tapManager.Get()) manager->Tap(e);
}

void DetectTap::OnDisable() {
    dragFingerID = -2;
    isDraging = false;
}

}  // namespace rf
