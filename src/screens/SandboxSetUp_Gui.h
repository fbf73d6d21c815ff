#pragma once
// The placement sandbox's own set-up screen (Custom mode only, until the screen flow): on the
// left the 37 troop toggles in one group under the six category headings, each showing the
// troop's name and price; on the right the side counters (units placed over the limit, and their
// total price), the automatic-action toggle, the place/remove switch, start and reset. Both
// panels keep to the outer fifth of the width; the middle of the screen is the battlefield.
#include <vector>

#include "core/Army.h"
#include "core/Vector2.h"
#include "army/Level_Manager.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/SetUpToggleOrder.h"
#include "screens/Ui_Manager.h"

namespace rf {

class Roster;
class World;

class SandboxSetUp_Gui : public Behaviour<SandboxSetUp_Gui> {
public:
    Ref<Canvas> thisCanvas;
    Ref<Transform> troopsPanel, sidePanel;
    Ref<Button> startGame_Btn, placeRemoveArmy_Btn, resetArmy_Btn;
    Ref<Toggle> AutoAction_Toggle;
    Ref<Text> armyBlueNumber_Txt, armyRedNumber_Txt, armyBlueGold_Txt, armyRedGold_Txt;
    // The troop toggles, in the order they are bound (the roster's set-up order), and their types.
    std::vector<Ref<Toggle>> army_Toggles;
    std::vector<Army> toggleArmies;
    // Where the counters and the switch's action come from.
    Ref<Level_Manager> levelManager;
    Ref<Ui_Manager> ui_Manager;

    // Builds the screen under `canvas` (a root canvas 1280 units wide) from the roster's names,
    // prices and categories.
    static SandboxSetUp_Gui& Build(World& world, Canvas& canvas, const Roster& roster);
    // The toggle of a troop type, or null.
    Toggle* ToggleOf(Army army) const;
    // Shows the side counters (placed over the limit, total price) and the switch's action as the
    // army manager and the screen flow manager hold them; texts are rewritten only on a change.
    void Refresh();

    // Holds the panels to the top corners of the canvas, whatever its height.
    void Layout();
    void Update() override { Layout(); }
    void LateUpdate() override { Refresh(); }

private:
    Vector2 laidOut_;
    // What the texts show now: blue and red placed, the limit, blue and red gold, the action.
    int32_t shown_[6] = {-1, -1, -1, -1, -1, -1};
};

}  // namespace rf
