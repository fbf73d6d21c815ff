#pragma once
// The on-screen thumb-stick: a round base and a knob that follows one finger within the base's
// radius. Cameras read the knob's offset from the centre (direction) and its deflection 0 … 1.
// Positions are screen pixels (interface objects' world positions); −2 means no finger.
#include <cstdint>

#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

class TutorialManager;
class Transform;
class UiElement;

class Joystick_Single : public Behaviour<Joystick_Single>, public IPointerHandler {
public:
    bool hasScaler = false;           // on a scaled canvas: distances corrected by its scale
    Ref<Transform> canvas_trans;      // the canvas; its x scale is the scale factor
    Ref<UiElement> joystick_trans;    // the base; half its width is the radius
    Ref<Transform> handlerTrans;      // the knob
    Ref<TutorialManager> tutorialManager;
    bool isTutorialStep = false;      // the tutorial waits for a drag

    bool isDraging = false;
    float radius = 0.0f;
    float realRadius = 0.0f;
    float reduction = 0.0f;
    int32_t dragFingerID = -2;
    Vector3 startPos;

    void Start() override;
    void Init();
    void Reset();
    Vector2 GetInputDirection() const;
    float GetInputValue() const;
    Vector2 CalculateHandlerPosition(Vector2 centerPoint, Vector2 endPoint) const;
    Vector3 GetRealPos(Vector2 pos) const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    Vector2 Knob() const;
    void SetKnob(Vector2 p);
};

}  // namespace rf
