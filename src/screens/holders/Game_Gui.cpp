/*
 * Looks up the battle screen's panels, buttons, texts and pace toggles by their layout paths. The
 * camera rigs, controllers and joysticks are not bound here and keep whatever was assigned to
 * them.
 */
#include "screens/holders/Game_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void Game_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("versusPanel", versusPanel);
    b.Bind("surrenderPanel", surrenderPanel);
    b.Bind("pause_Btn", pause_Btn);
    b.Bind("surrender_Btn", surrender_Btn);
    // The path gives the panel first, so the two answers have to stay inside surrenderPanel in the
    // layout.
    b.Bind("surrenderPanel/confirm_surrender_Btn", confirm_surrender_Btn);
    b.Bind("surrenderPanel/refuse_surrender_Btn", refuse_surrender_Btn);
    b.Bind("versusPanel/playerVS_Txt", playerVS_Txt);
    b.Bind("versusPanel/enemyVS_Txt", enemyVS_Txt);
    b.Bind("pacePanel/pace025_Toggle", pace025_Toggle);
    b.Bind("pacePanel/pace1_Toggle", pace1_Toggle);
    b.Bind("pacePanel/pace2_Toggle", pace2_Toggle);
    b.Bind("pacePanel/pace4_Toggle", pace4_Toggle);
    b.Bind("cameraBestPanel", cameraBestPanel);
    b.Bind("cameraHeadPanel", cameraHeadPanel);
    b.Bind("cameraHeadPanel/headBack_Btn", headBack_Btn);
}

}  // namespace rf
