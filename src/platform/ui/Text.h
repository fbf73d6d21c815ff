#pragma once
// A text view: a UTF-8 string drawn in its rectangle with a font size, colour and alignment.
// Empty `font` means the default font. An outlined text is drawn over a ring of `outlineColor`
// (for texts over the 3D view, which a plain light text would vanish against).
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rf {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Behaviour<Text, UiElement> {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Long lines wrap at the rectangle's width (otherwise they overflow).
    bool wrap = true;
    bool outline = false;
    Color outlineColor{0.05f, 0.06f, 0.08f, 0.9f};
};

}  // namespace rf
