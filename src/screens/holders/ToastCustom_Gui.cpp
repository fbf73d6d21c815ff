#include "screens/holders/ToastCustom_Gui.h"

#include "platform/ui/Image.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

void ToastCustom_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("toastMessage_Txt", toastMessage_Txt);
    // The toast only tells: taps pass through it to whatever lies below.
    Image* panel = nullptr;
    b.Bind("toast_Panel", panel);
    if (panel) panel->raycastTarget = false;
}

}  // namespace rf
