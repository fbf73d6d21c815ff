/*
 * Binds the message box's button and text after the base class's root parts.
 */
#include "screens/holders/Message_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void Message_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("ok_Btn", ok_Btn);
    b.Bind("Message_Txt", Message_Txt);
}

}  // namespace rf
