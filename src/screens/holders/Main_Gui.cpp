#include "screens/holders/Main_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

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
}

}  // namespace rf
