#pragma once
// What every screen holder has: its layer, the layer's touch input and the whole screen's canvas
// group, all on the holder's root element. A screen counts as showing while its layer is enabled.
#include "platform/Component.h"

namespace rf {

class Canvas;
class CanvasGroup;
class LayoutBinder;
class UiTouchInput;

class ScreenHolder : public Component {
public:
    Canvas* thisCanvas = nullptr;
    UiTouchInput* thisTouchInput = nullptr;
    CanvasGroup* thisFadeGroup = nullptr;

    // Enables or disables the layer together with its touch input.
    virtual void SetCanvas(bool state);

    // Binds the holder's fields to the elements of its layout (the root's three come first).
    virtual void Bind(LayoutBinder& b);
};

}  // namespace rf
