#pragma once
// A value between minValue and maxValue set by dragging along the slider's rectangle (its whole
// width, or height for vertical directions). The value is always clamped into the range and, with
// wholeNumbers, rounded; changing it calls the onValueChanged listeners with the new value, and a
// range change that moves the value does too. Listeners are not copied with the slider.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour<Slider, Selectable> {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerDrag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clamp(float v) const;
    bool Set(float v, bool notify);
    void SetFromScreen(Vector2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};

}  // namespace rf
