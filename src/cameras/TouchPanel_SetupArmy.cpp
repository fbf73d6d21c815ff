/*
 * Sorts pointer events into placing and zooming by the two finger ids. A first press starts a
 * delayed placement; once that has run, Update repeats the request each frame at
 * `lastPosFirstFinger`, which OnDrag keeps current. A second finger stops those requests and makes
 * drags change the zoom instead. `isDelay` ties these together: while it is set, Update places
 * nothing and OnDrag ignores movement.
 */
#include "cameras/TouchPanel_SetupArmy.h"

#include <algorithm>

#include "army/Level_Manager.h"
#include "cameras/Camera_SetupArmy.h"
#include "core/Vector2.h"
#include "platform/input/InputSystem.h"
#include "tutorial/TutorialManager.h"

namespace rf {

namespace {
constexpr const char* kDelayRoutine = "DelayFirstTouch";
Vector3 ScreenPos(const PointerEvent& e) { return {e.position.x, e.position.y, 0.0f}; }
float Spacing(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

TouchPanel_SetupArmy::TouchType TouchPanel_SetupArmy::GetTouchType() const {
    if (firstFingerID == -2) return TouchType::NOTHING;
    return secondFingerID == -2 ? TouchType::SIGLE : TouchType::DOUBLE;
}

void TouchPanel_SetupArmy::StopDelay() {
    // A stopped routine cannot clear the flag itself, and a flag left set would hold back both
    // placing and dragging.
    isDelay = false;
    StopRoutine(kDelayRoutine);
}

void TouchPanel_SetupArmy::CancelTouches() {
    StopDelay();
    firstFingerID = -2;
    secondFingerID = -2;
}

// A finger held down while the panel goes away (the battle starts) must not keep placing when it
// comes back.
void TouchPanel_SetupArmy::OnDisable() { CancelTouches(); }

void TouchPanel_SetupArmy::Request(bool isFirst) {
    Level_Manager* lm = levelManager.Get();
    if (lm && lm->AddRemoveArmy(lastPosFirstFinger, isFirst)) CheckTutorialStep_PutArmy();
}

void TouchPanel_SetupArmy::OnPointerDown(const PointerEvent& e) {
    // With only placing blocked the first finger is still tracked, since a pinch needs it.
    if (blockPutArmy && blockZoom) return;
    if (firstFingerID == -2) {
        firstFingerID = e.pointerId;
        lastPosFirstFinger = ScreenPos(e);
        // A tap already lifted may still be waiting out its delay; this press replaces it.
        if (isDelay) StopDelay();
        if (!blockPutArmy) {
            isDelay = true;
            const Vector3 pos = lastPosFirstFinger;
            // Not cancelled by lifting the finger: a quick tap still places after the delay.
            Invoke(kDelayRoutine, kFirstTouchDelay, [this, pos] {
                Level_Manager* lm = levelManager.Get();
                const bool placed = lm && lm->AddRemoveArmy(pos, true);
                // From here Update takes over with isFirst false, if the finger is still down.
                isDelay = false;
                if (placed) CheckTutorialStep_PutArmy();
            });
        }
    } else if (secondFingerID == -2 && !blockZoom) {
        secondFingerID = e.pointerId;
        lastPosSecondFinger = ScreenPos(e);
        if (isDelay) StopDelay();
    }
}

void TouchPanel_SetupArmy::Update() {
    // On the desktop the mouse wheel is a zoom gesture, as a pinch is.
    if (const InputSystem* input = world().findSystem<InputSystem>(); input && input->mouseWheel() != 0.0f)
        ZoomStep(input->mouseWheel() * wheelZoom);
    if (firstFingerID == -2 || secondFingerID != -2 || isDelay) return;
    // A finger dragged off the panel stays tracked but places nothing until it is back inside.
    if (inside && !blockPutArmy) Request(false);
}

void TouchPanel_SetupArmy::OnDrag(const PointerEvent& e) {
    if (isDelay || firstFingerID == -2) return;
    if (secondFingerID != -2) {
        // Each event moves one finger, so the spacing is taken before and after it. With fingers
        // at x 100 and 300, moving the second to 306 changes 200 to 206 and zooms by 6; moving it
        // to 330 would give 30, cut to 10.
        const float before = Spacing(lastPosFirstFinger, lastPosSecondFinger);
        if (e.pointerId == firstFingerID)
            lastPosFirstFinger = ScreenPos(e);
        else if (e.pointerId == secondFingerID)
            lastPosSecondFinger = ScreenPos(e);
        else
            return;
        const float after = Spacing(lastPosFirstFinger, lastPosSecondFinger);
        // Spreading the fingers zooms in.
        if (Camera_SetupArmy* cam = cameraSetupArmy.Get()) cam->Zoom(std::clamp((after - before) * speed, -maxDiff, maxDiff));
        CheckTutorialStep_Zoom();
        return;
    }
    if (e.pointerId == firstFingerID) lastPosFirstFinger = ScreenPos(e);
}

void TouchPanel_SetupArmy::OnPointerUp(const PointerEvent& e) {
    // Unlike a normal lift, a cancel of any pointer also drops a waiting first touch.
    if (e.canceled) {
        CancelTouches();
        return;
    }
    if (firstFingerID == -2) return;
    if (secondFingerID != -2) {
        // Lifting one finger of a pinch ends the whole gesture.
        if (e.pointerId == firstFingerID || e.pointerId == secondFingerID) {
            // Both ids are cleared so that the finger still down does not go back to placing
            // troops; it has to be pressed again.
            firstFingerID = -2;
            secondFingerID = -2;
        }
        return;
    }
    if (e.pointerId == firstFingerID) firstFingerID = -2;
}

void TouchPanel_SetupArmy::SetInside(int pointer, bool state) {
    // While a single finger is down only that finger changes the state, so another pointer leaving
    // the panel cannot interrupt its placing.
    if (firstFingerID == -2 || secondFingerID != -2 || pointer == firstFingerID) inside = state;
}
void TouchPanel_SetupArmy::OnPointerEnter(const PointerEvent& e) { SetInside(e.pointerId, true); }
void TouchPanel_SetupArmy::OnPointerExit(const PointerEvent& e) { SetInside(e.pointerId, false); }

void TouchPanel_SetupArmy::ZoomStep(float amount) {
    if (blockZoom) return;
    // With the defaults a wheel movement of 6 notches in one frame asks for 12 and gets 10.
    if (Camera_SetupArmy* cam = cameraSetupArmy.Get()) cam->Zoom(std::clamp(amount, -maxDiff, maxDiff));
    CheckTutorialStep_Zoom();
}

void TouchPanel_SetupArmy::CheckTutorialStep_PutArmy() {
    if (!isTutorialStep_PutArmy) return;
    if (TutorialManager* t = tutorialManager.Get()) t->NextStep();
    // Clearing the flag makes later placements leave the tutorial alone until it is set again.
    isTutorialStep_PutArmy = false;
}

void TouchPanel_SetupArmy::CheckTutorialStep_Zoom() {
    if (!isTutorialStep_Zoom) return;
    if (TutorialManager* t = tutorialManager.Get()) t->NextStep();
    isTutorialStep_Zoom = false;
}

}  // namespace rf
