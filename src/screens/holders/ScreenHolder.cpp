/*
 * Binds the root's canvas, touch input and fade group, and shows or hides the canvas if there is
 * one.
 */
#include "screens/holders/ScreenHolder.h"

#include "platform/ui/Canvas.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

void ScreenHolder::SetCanvas(bool state) {
    if (thisCanvas) thisCanvas->SetShown(state);
}

void ScreenHolder::Bind(LayoutBinder& b) {
    b.BindRoot(thisCanvas, thisTouchInput, thisFadeGroup);
}

}  // namespace rf
