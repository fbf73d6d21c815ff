#pragma once
// The main menu: the mode buttons, the tutorial offer, settings and the gem count.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Text;

class Main_Gui : public Behaviour<Main_Gui, ScreenHolder> {
public:
    GameObject* tutorialPanel = nullptr;  // the tutorial offer over the menu
    Button* playLevels_Btn = nullptr;
    Button* playEpicLevels_Btn = nullptr;
    Button* playEpicLevelsInfo_Btn = nullptr;  // shown instead while the epic levels are locked; inert
    Button* playCustom_Btn = nullptr;
    Button* openTutorialPanel_Btn = nullptr;
    Button* closeTutorialPanel_Btn = nullptr;
    Button* startTutorialPanel_Btn = nullptr;
    Button* settings_Btn = nullptr;
    Button* shop_Btn = nullptr;
    Button* upgradeStatsValues_Btn = nullptr;
    Button* crossPromotion_Btn = nullptr;  // always hidden
    Text* gems_Txt = nullptr;  // the gem count (MainPanel's `_gemsText`)
    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
