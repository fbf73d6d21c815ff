#pragma once
// A picture drawn in its rectangle, tinted by `color`; an empty picture name draws a plain
// rectangle of the colour. A Filled image shows only `fillAmount` (kept in [0, 1]) of itself, cut
// by `fillMethod` from `fillOrigin` (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
// radial: 0 bottom, 1 right, 2 top, 3 left, for Radial90 the corner bottom-left, top-left,
// top-right, bottom-right), clockwise or not. The rectangle may be rounded (`cornerRadius`, in the
// element's units) and outlined (`outlineWidth` units of `outlineColor` inside its edge).
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rf {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Behaviour<Image, UiElement> {
public:
    std::string sprite;  // picture name
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Clear();

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a NaN counts as 0.
    void SetFillAmount(float amount) { fillAmount_ = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace rf
