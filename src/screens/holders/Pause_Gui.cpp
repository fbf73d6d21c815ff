/*
 * Finds the pause screen's three buttons in the layout, after the base class's root parts.
 */
#include "screens/holders/Pause_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void Pause_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("resume_Btn", resume_Btn);
    b.Bind("surrender_Btn", surrender_Btn);
    b.Bind("menu_Btn", menu_Btn);
}

}  // namespace rf
