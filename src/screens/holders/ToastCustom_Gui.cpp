#include "screens/holders/ToastCustom_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void ToastCustom_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("toastMessage_Txt", toastMessage_Txt);
}

}  // namespace rf
