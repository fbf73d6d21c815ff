#pragma once
// The army set-up screen's holder: the references the screen flow drives, from
// data/ui/SetUpArmy_Gui.json. The troop toggles are not in the file: at start one copy of the
// template cell `troopCell` per roster entry, named `<Army>_Toggle`, goes into the panel of its
// troop's category (BuildTroopToggles).
//
// Layout of the screen: the top panel (level, budgets, bonuses, side counters, seed) slides away
// upwards; the left column holds the six category tabs over the troop panels, the troop
// information panel slides away to the left; the right column holds the place/remove switch, the
// automatic-action toggle, level navigation, the battlefield picture and the start, reset and
// back buttons. The middle of the screen is the battlefield.
#include <string>
#include <vector>

#include "core/Army.h"
#include "platform/Component.h"
#include "screens/holders/ScreenHolder.h"
#include "screens/holders/TroopCategoryTabs.h"
#include "screens/SetUpToggleOrder.h"

namespace rf {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class LayoutBinder;
class Roster;
class Text;
class Toggle;
class ToggleGroup;
class UiTouchInput;

class SetUpArmy_Gui : public Behaviour<SetUpArmy_Gui, ScreenHolder>, public TroopCategoryTabs {
public:
    GameObject* LockedPanel = nullptr;
    GameObject* PlayLevels_UIs = nullptr;
    GameObject* PlayCustom_UIs = nullptr;
    GameObject* Levels_UIs = nullptr;
    GameObject* EpicLevels_UIs = nullptr;
    // The six category panels and tabs are TroopCategoryTabs's (each panel with a canvas group
    // and its scrolled troop list).
    GameObject* preventTapPanel = nullptr;
    Button* startGame_Btn = nullptr;
    Button* placeRemoveArmy_Btn = nullptr;
    Button* playFirstIncomplete_Btn = nullptr;
    Button* nextLevel_Btn = nullptr;
    Button* previousLevel_Btn = nullptr;
    Button* resetArmy_Btn = nullptr;
    Button* changeLevelDesign_Btn = nullptr;
    Button* back_Btn = nullptr;
    Button* mirror_Btn = nullptr;  // Custom: red becomes blue's mirror image
    Button* export_Btn = nullptr;  // writes the placement as a battle file
    Toggle* AutoAction_Toggle = nullptr;
    Image* levelDesign_Img = nullptr;
    Text* level_Txt = nullptr;
    Text* gold_Txt = nullptr;
    Text* armyNumber_Txt = nullptr;
    Text* epicGold_Txt = nullptr;
    Text* epicArmyNumber_Txt = nullptr;
    Text* armyBlueNumber_Txt = nullptr;
    Text* armyRedNumber_Txt = nullptr;
    Text* armyBlueGold_Txt = nullptr;
    Text* armyRedGold_Txt = nullptr;
    Text* seed_Txt = nullptr;
    Text* message_Txt = nullptr;  // where an export says where it wrote
    Toggle* troopCell = nullptr;  // the template of the troop toggles (hidden)
    Image* placeRemove_Img = nullptr;  // the place/remove switch's picture
    std::string placeArmy = "icon/place";
    std::string removeArmy = "icon/remove";

    // The troop toggles in the order they are bound, and their types.
    std::vector<Toggle*> army_Toggles;
    std::vector<Army> toggleArmies;

    void Bind(LayoutBinder& b) override;

    // Copies the template cell once per roster entry into its category's panel (portrait
    // `troop/<Army>`, name and price), in one toggle group; a boss's copy shows its lock panel.
    // Each panel's scrolled content grows to hold its cells.
    void BuildTroopToggles(const Roster& roster);
    Toggle* ToggleOf(Army army) const;
};

}  // namespace rf
