#include "tutorial/TutorialSetUpArmy_Gui.h"

#include <string>

#include "screens/layout/LayoutBinder.h"

namespace rf {

void TutorialSetUpArmy_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("thisPanel", thisPanel);
    b.Bind("loadingPanel", loadingPanel);
    b.Bind("meleePanel", meleePanel);
    b.Bind("rangedPanel", rangedPanel);
    b.Bind("cavalryPanel", cavalryPanel);
    b.Bind("heavyPanel", heavyPanel);
    b.Bind("specialPanel", specialPanel);
    b.Bind("epicPanel", epicPanel);
    b.Bind("Info_Panel", Info_Rect);
    b.Bind("startGame_Btn", startGame_Btn);
    b.Bind("placeRemoveArmy_Btn", placeRemoveArmy_Btn);
    b.Bind("placeRemoveArmy_Btn", placeRemove_Img);
    b.Bind("info_Btn", info_Btn);
    b.Bind("skip_Btn", skip_Btn);
    b.Bind("Melee_Toggle", Melee_Toggle);
    b.Bind("Ranged_Toggle", Ranged_Toggle);
    b.Bind("Cavalry_Toggle", Cavalry_Toggle);
    b.Bind("Heavy_Toggle", Heavy_Toggle);
    b.Bind("Special_Toggle", Special_Toggle);
    b.Bind("Epic_Toggle", Epic_Toggle);
    b.Bind("AutoAction_Toggle", AutoAction_Toggle);
    b.Bind("gold_Txt", gold_Txt);
    b.Bind("armyNumber_Txt", armyNumber_Txt);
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
    b.Bind("joystickSteam_Txt", joystick_Txt);
    b.Bind("zoomSteam_Txt", zoom_Txt);
    b.Bind("putArmy_Txt", putArmy_Txt);
    b.Bind("startBattle_Txt", startBattle_Txt);
    b.Bind("freeLookSteam_Txt", freeLook_Txt);
    b.Bind("completed_Txt", completed_Txt);
}

GameObject* TutorialSetUpArmy_Gui::Panel(int category) const {
    GameObject* const panels[] = {meleePanel, rangedPanel, cavalryPanel, heavyPanel, specialPanel, epicPanel};
    return category >= 0 && category < 6 ? panels[category] : nullptr;
}

Toggle* TutorialSetUpArmy_Gui::Tab(int category) const {
    Toggle* const tabs[] = {Melee_Toggle, Ranged_Toggle, Cavalry_Toggle, Heavy_Toggle, Special_Toggle, Epic_Toggle};
    return category >= 0 && category < 6 ? tabs[category] : nullptr;
}

}  // namespace rf
