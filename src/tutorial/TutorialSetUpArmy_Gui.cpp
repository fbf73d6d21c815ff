/*
 * Connects the pointers of the tutorial's set-up screen to the named elements of its layout. The
 * scene builder, the step script and the screen controller read these pointers afterwards, so Bind
 * has to run before the holder is handed to them.
 */
#include "tutorial/TutorialSetUpArmy_Gui.h"

#include <string>

#include "screens/layout/LayoutBinder.h"

namespace rf {

void TutorialSetUpArmy_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("thisPanel", thisPanel);
    b.Bind("loadingPanel", loadingPanel);
    BindCategories(b);
    b.Bind("Info_Panel", Info_Rect);
    b.Bind("startGame_Btn", startGame_Btn);
    b.Bind("placeRemoveArmy_Btn", placeRemoveArmy_Btn);
    // The same element is bound twice, as the button to press and as the image whose sprite shows
    // the current action.
    b.Bind("placeRemoveArmy_Btn", placeRemove_Img);
    b.Bind("info_Btn", info_Btn);
    b.Bind("skip_Btn", skip_Btn);
    b.Bind("AutoAction_Toggle", AutoAction_Toggle);
    b.Bind("gold_Txt", gold_Txt);
    b.Bind("armyNumber_Txt", armyNumber_Txt);
    // Index i means the same troop in kTroops and in army_Toggles; the screen controller relies on
    // this to find the troop of a toggle.
    for (size_t i = 0; i < kTroops.size(); ++i) b.Bind(std::string(ArmyName(kTroops[i])) + "_Toggle", army_Toggles[i]);
    b.Bind("tutorialPanels", tutorialPanels);
    b.Bind("joystickPanel", joystickPanel);
    b.Bind("joystickSteamPanel", joystickSteamPanel);
    b.Bind("zoomPanel", zoomPanel);
    b.Bind("zoomSteamPanel", zoomSteamPanel);
    b.Bind("putArmyPanel", putArmyPanel);
    b.Bind("startBattlePanel", startBattlePanel);
    b.Bind("freeLookPanel", freeLookPanel);
    b.Bind("freeLookSteamPanel", freeLookSteamPanel);
    b.Bind("completedPanel", completedPanel);
    // The layout names differ from the members here and for the zoom and free-look texts.
    b.Bind("joystickSteam_Txt", joystick_Txt);
    b.Bind("zoomSteam_Txt", zoom_Txt);
    b.Bind("putArmy_Txt", putArmy_Txt);
    b.Bind("startBattle_Txt", startBattle_Txt);
    b.Bind("freeLookSteam_Txt", freeLook_Txt);
    b.Bind("completed_Txt", completed_Txt);
}

}  // namespace rf
