#pragma once
// The main menu: the mode buttons, the tutorial offer, settings and the gem count, and the host's
// buttons (privacy policy, customer service, more games, language, the age rating plate), which
// show by the host's channel. The shown host buttons close up from the right, in the slots the
// layout gives them, so a channel that shows two leaves no gap.
#include "platform/ui/UiElement.h"
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Image;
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

    // Host buttons, right to left: privacy policy, customer service, more games, language.
    static constexpr int kHostButtons = 4;
    Button* hostButtons[kHostButtons] = {};
    Image* age_Img = nullptr;  // the age rating plate

    void Bind(LayoutBinder& b) override;
    void Update() override;

private:
    UiAnchors hostSlots_[kHostButtons];
};

}  // namespace rf
