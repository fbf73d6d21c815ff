/*
 * The knob's position is itself the stored input: pointer events move the knob, and the getters
 * read its offset from `startPos`. Start measures the radius before Init derives the centre and
 * `realRadius` from it. Reset puts the knob back on the centre, so the input reads zero after a
 * release.
 */
#include "cameras/Joystick_Single.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/UiElement.h"
#include "tutorial/TutorialManager.h"

namespace rf {

void Joystick_Single::Start() {
    radius = joystick_trans ? 0.5f * joystick_trans->width() : 0.0f;
    Init();
}

void Joystick_Single::Init() {
    if (!hasScaler) {
        startPos = joystick_trans ? joystick_trans->transform().position() : Vector3{};
        realRadius = radius;
        SetKnob({startPos.x, startPos.y});
    } else {
        // Here the centre is wherever the knob stands now, so Init must run while the knob is at
        // rest.
        startPos = handlerTrans ? handlerTrans->position() : Vector3{};
        float s = canvas_trans ? canvas_trans->localScale().x : 1.0f;
        realRadius = radius * s;
        reduction = 1.0f - s;
    }
}

void Joystick_Single::Reset() {
    SetKnob({startPos.x, startPos.y});
    isDraging = false;
    dragFingerID = -2;
}

Vector2 Joystick_Single::Knob() const {
    if (!handlerTrans) return {startPos.x, startPos.y};
    Vector3 p = handlerTrans->position();
    return {p.x, p.y};
}

void Joystick_Single::SetKnob(Vector2 p) {
    if (handlerTrans) handlerTrans->SetPosition({p.x, p.y, handlerTrans->position().z});
}

Vector2 Joystick_Single::GetInputDirection() const {
    Vector2 k = Knob();
    return {k.x - startPos.x, k.y - startPos.y};
}

float Joystick_Single::GetInputValue() const {
    // Without a base the radius is 0, and this avoids dividing by it.
    if (realRadius <= 0.0f) return 0.0f;
    return std::clamp(GetInputDirection().Magnitude() / realRadius, 0.0f, 1.0f);
}

Vector3 Joystick_Single::GetRealPos(Vector2 pos) const {
    // 1 − `reduction` is the canvas scale, so this turns screen pixels into canvas units; the
    // check keeps the divisor above zero.
    if (hasScaler && reduction < 1.0f) return {pos.x / (1.0f - reduction), pos.y / (1.0f - reduction), 0.0f};
    return {pos.x, pos.y, 0.0f};
}

Vector2 Joystick_Single::CalculateHandlerPosition(Vector2 center, Vector2 end) const {
    float d = Vector3::Distance(GetRealPos(center), GetRealPos(end));
    // The test is in canvas units but the knob is placed in pixels: at scale 0.5 and radius 100, a
    // finger 60 pixels out measures 120, so the knob stops at 50 pixels.
    if (d > radius) return center + (end - center).Normalized() * realRadius;
    return end;
}

void Joystick_Single::OnPointerDown(const PointerEvent& e) {
    if (dragFingerID == -2) dragFingerID = e.pointerId;
    if (e.pointerId != dragFingerID) return;
    isDraging = true;
    SetKnob(CalculateHandlerPosition({startPos.x, startPos.y}, e.position));
}

void Joystick_Single::OnDrag(const PointerEvent& e) {
    if (e.pointerId != dragFingerID) return;
    isDraging = true;
    SetKnob(CalculateHandlerPosition({startPos.x, startPos.y}, e.position));
    if (isTutorialStep) {
        if (tutorialManager) tutorialManager->NextStep();
        isTutorialStep = false;
    }
}

void Joystick_Single::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == dragFingerID) Reset();
}

}  // namespace rf
