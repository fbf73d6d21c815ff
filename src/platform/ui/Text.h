#pragma once
// A text view: a UTF-8 string drawn in its rectangle with a font size, colour and alignment.
// Empty `font` means the default font.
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
};

}  // namespace rf
