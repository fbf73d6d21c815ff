/*
 * Binds the menu's elements, gives the host buttons and the age plate a ButtonMgr with their role,
 * and packs the active host buttons into the slots the layout gave them. Bind records the slots;
 * Update goes through them on each call, so a button that is hidden or shown later makes the
 * others close up or move along.
 */
#include "screens/holders/Main_Gui.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/layout/LayoutBinder.h"
#include "tools/ButtonMgr.h"

namespace rf {

namespace {

// The element's host role; it hides and shows itself at its start.
void GiveHostRole(UiElement* element, ButtonMgr::BTN role) {
    // An element that already has a ButtonMgr keeps it with its role, so binding again adds no
    // second one.
    if (!element || element->gameObject().GetComponent<ButtonMgr>()) return;
    element->gameObject().AddComponent<ButtonMgr>().name = role;
}

}  // namespace

void Main_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("tutorialPanel", tutorialPanel);
    b.Bind("playLevels_Btn", playLevels_Btn);
    b.Bind("playEpicLevels_Btn", playEpicLevels_Btn);
    b.Bind("playEpicLevelsInfo_Btn", playEpicLevelsInfo_Btn);
    b.Bind("playCustom_Btn", playCustom_Btn);
    b.Bind("openTutorialPanel_Btn", openTutorialPanel_Btn);
    b.Bind("tutorialPanel/closeTutorialPanel_Btn", closeTutorialPanel_Btn);
    b.Bind("tutorialPanel/startTutorialPanel_Btn", startTutorialPanel_Btn);
    b.Bind("settings_Btn", settings_Btn);
    b.Bind("shop_Btn", shop_Btn);
    b.Bind("upgradeStatsValues_Btn", upgradeStatsValues_Btn);
    b.Bind("crossPromotion_Btn", crossPromotion_Btn);
    b.Bind("MainPanel/_gemsText", gems_Txt);

    // One index ties together a button's name, role, pointer and slot, so both lists must keep the
    // same order, right to left.
    const char* hostNames[kHostButtons] = {"yinsi_Btn", "kefu_Btn", "moreGame_Btn", "lang_Btn"};
    const ButtonMgr::BTN hostRoles[kHostButtons] = {ButtonMgr::BTN::YINSI, ButtonMgr::BTN::KEFU, ButtonMgr::BTN::MOREGAME,
                                                    ButtonMgr::BTN::LANG};
    for (int i = 0; i < kHostButtons; ++i) {
        b.Bind(hostNames[i], hostButtons[i]);
        if (hostButtons[i]) hostSlots_[i] = hostButtons[i]->anchors();
        GiveHostRole(hostButtons[i], hostRoles[i]);
    }
    b.Bind("age_Img", age_Img);
    // The age plate gets a role but no slot, so Update does not move it.
    GiveHostRole(age_Img, ButtonMgr::BTN::AGE);
}

void Main_Gui::Update() {
    int slot = 0;
    for (Button* button : hostButtons) {
        // A hidden button uses up no slot: with only buttons 0 and 2 active, button 0 stands in
        // slot 0 and button 2 in slot 1.
        if (!button || !button->gameObject().activeSelf()) continue;
        const UiAnchors& to = hostSlots_[slot++];
        // A button already at its slot's position is not set again on each update.
        if (button->anchors().position != to.position) button->SetAnchors(to);
    }
}

}  // namespace rf
