#pragma once
// The touch panel over the battlefield during army set-up (a full-screen element behind the
// panels). One finger places or removes troops: the press after a 0.1 s delay (isFirst), then
// one request per frame at the finger's spot while it stays down. Two fingers pinch to zoom the
// set-up camera; a second finger landing during the delay cancels the pending placement. Drags
// arrive from the interface only past its drag threshold, so a finger within 10 px of its press
// has not moved, for placing and for pinching. Positions are screen pixels (z = 0); -2 means no
// finger. Switching the panel off, a cancelled pointer or CancelTouches drops every finger and a
// waiting first touch.
#include <cstdint>

#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

class Camera_SetupArmy;
class Level_Manager;
class TutorialManager;

class TouchPanel_SetupArmy : public Behaviour<TouchPanel_SetupArmy>, public IPointerHandler {
public:
    enum class TouchType : int32_t { NOTHING = 0, SIGLE = 1, DOUBLE = 2 };

    int32_t firstFingerID = -2;
    int32_t secondFingerID = -2;
    Vector3 lastPosFirstFinger;
    Vector3 lastPosSecondFinger;
    Ref<Level_Manager> levelManager;
    Ref<Camera_SetupArmy> cameraSetupArmy;
    float speed = 1.0f;     // zoom distance per pixel of change in finger spacing
    float maxDiff = 10.0f;  // largest zoom step either way
    float wheelZoom = 2.0f; // zoom distance per wheel notch (desktop)
    bool blockPutArmy = false;
    bool blockZoom = false;
    Ref<TutorialManager> tutorialManager;
    bool isTutorialStep_Zoom = false;
    bool isTutorialStep_PutArmy = false;
    bool isDelay = false;   // a first touch is waiting out its delay
    bool inside = false;    // the finger is over the panel

    static constexpr float kFirstTouchDelay = 0.1f;

    TouchType GetTouchType() const;
    bool IsInsideUI() const { return inside; }
    // Cancels a waiting first touch.
    void StopDelay();
    // Forgets every finger and any waiting first touch (a cancelled gesture).
    void CancelTouches();
    // A zoom step through the panel, as a pinch makes it: clamp(amount, ±maxDiff), obeying
    // `blockZoom` and telling a waiting tutorial step.
    void ZoomStep(float amount);

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

    void CheckTutorialStep_PutArmy();
    void CheckTutorialStep_Zoom();

private:
    void Request(bool isFirst);
    void SetInside(int pointer, bool state);
};

}  // namespace rf
