#pragma once
// The tutorial's set-up screen holder, from data/ui/TutorialSetUpArmy_Gui.json: the six category
// tabs over their panels holding exactly the tutorial's 14 troop toggles, the information panel
// (driven by an InfoPanel_Manager on the same root), the place/remove switch, automatic action,
// the gold and unit counters and the start button, all under `thisPanel`; beside them the
// instruction panels in their own canvas group, the skip button and the loading panel, which stay
// up during the battle.
#include <array>
#include <string>

#include "core/Army.h"
#include "screens/holders/ScreenHolder.h"
#include "screens/holders/TroopCategoryTabs.h"

namespace rf {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;

class TutorialSetUpArmy_Gui : public Behaviour<TutorialSetUpArmy_Gui, ScreenHolder>, public TroopCategoryTabs {
public:
    // The troop types the tutorial offers, in the order their toggles are bound.
    static constexpr std::array<Army, 14> kTroops = {
        Army::Archer,  Army::CannonMan, Army::Gladiator, Army::Knight, Army::Man,   Army::CatapultMan, Army::Musketeer,
        Army::AxeMan,  Army::ShieldMan, Army::SpearMan,  Army::Giant,  Army::Guard, Army::Spartan,     Army::Sentinel};

    GameObject* thisPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    // The six category panels and tabs are TroopCategoryTabs's.
    RectTransform* Info_Rect = nullptr;
    Button* startGame_Btn = nullptr;
    Button* placeRemoveArmy_Btn = nullptr;
    Button* info_Btn = nullptr;
    Button* skip_Btn = nullptr;
    Toggle* AutoAction_Toggle = nullptr;
    Text* gold_Txt = nullptr;
    Text* armyNumber_Txt = nullptr;
    Image* placeRemove_Img = nullptr;
    std::string placeArmy = "icon/place";
    std::string removeArmy = "icon/remove";
    // The troop toggles, in the order of kTroops.
    std::array<Toggle*, kTroops.size()> army_Toggles{};

    // The instruction panels (shown one at a time by the step script) and their group.
    CanvasGroup* tutorialPanels = nullptr;
    GameObject* joystickPanel = nullptr;
    GameObject* joystickSteamPanel = nullptr;
    GameObject* zoomPanel = nullptr;
    GameObject* zoomSteamPanel = nullptr;
    GameObject* putArmyPanel = nullptr;
    GameObject* startBattlePanel = nullptr;
    GameObject* freeLookPanel = nullptr;
    GameObject* freeLookSteamPanel = nullptr;
    GameObject* completedPanel = nullptr;
    Text* joystick_Txt = nullptr;
    Text* zoom_Txt = nullptr;
    Text* putArmy_Txt = nullptr;
    Text* startBattle_Txt = nullptr;
    Text* freeLook_Txt = nullptr;
    Text* completed_Txt = nullptr;

    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
