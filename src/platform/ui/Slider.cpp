/*
 * Turns pointer positions and calls from code into the slider's value. Pointer down and drag go
 * through SetFromScreen to SetNormalizedValue, and every change ends in Set, which clamps,
 * compares and notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace rf {

float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, while std::clamp requires lo <= hi.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

bool Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return false;
    v = Clamp(v);
    // Compared after clamping, so dragging on past an end stays silent once the value is there.
    if (v == value_) return false;
    value_ = v;
    return notify && onValueChanged.Invoke(value_) > 0;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    // Reversed ranges work too: min 10, max 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    Set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::SetFromScreen(Vector2 screen) {
    if (!IsInteractable()) return;
    Vector2 local;
    if (!ScreenToLocalPoint(screen, local)) return;
    Rect r = LocalRect();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width() > 0 ? (local.x - r.xMin) / r.width() : 0.0f; break;
        // Measured from the starting edge: xMax 50, width 100 and local.x 25 give 0.25.
        case SliderDirection::RightToLeft: t = r.width() > 0 ? (r.xMax - local.x) / r.width() : 0.0f; break;
        case SliderDirection::BottomToTop: t = r.height() > 0 ? (local.y - r.yMin) / r.height() : 0.0f; break;
        case SliderDirection::TopToBottom: t = r.height() > 0 ? (r.yMax - local.y) / r.height() : 0.0f; break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

}  // namespace rf
