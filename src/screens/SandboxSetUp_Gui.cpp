/*
 * Builds the set-up screen's two panels from the roster, then keeps them in place and up to date
 * while the world runs. Build creates the widgets and stores references to them, but it sets
 * neither levelManager nor ui_Manager; the caller has to. From then on Update re-anchors the
 * panels when the canvas size changes, and LateUpdate copies the counts, gold and place/remove
 * action into the texts. Nothing here reacts to a click.
 */
#include "screens/SandboxSetUp_Gui.h"

#include <algorithm>
#include <string>

#include "army/ArmyInspector.h"
#include "army/Roster.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/GuiBuilder.h"

namespace rf {

namespace {

constexpr float kPanelWidth = 256.0f;  // a fifth of the 1280 units across
constexpr float kRow = 24.0f;
constexpr float kHeading = 20.0f;
const char* const kHeadings[6] = {"近战 Melee", "远程 Ranged", "骑兵 Cavalry", "重型 Heavy", "特殊 Special", "史诗 Epic"};
const char* const kHeadingNames[6] = {"Melee_Txt", "Ranged_Txt", "Cavalry_Txt", "Heavy_Txt", "Special_Txt", "Epic_Txt"};

}  // namespace

SandboxSetUp_Gui& SandboxSetUp_Gui::Build(World& world, Canvas& canvas, const Roster& roster) {
    GameObject& root = world.CreateObject("SetUpArmy_Gui", &canvas.transform());
    auto& gui = root.AddComponent<SandboxSetUp_Gui>();
    gui.thisCanvas = &canvas;

    // Left: the troops, two to a row, category by category.
    Image& troops = gui::Panel(world, root.transform(), "Troops_Panel", {0, 0}, {kPanelWidth, 100});
    gui.troopsPanel = &troops.transform();
    auto& group = troops.gameObject().AddComponent<ToggleGroup>();
    group.allowSwitchOff = false;
    // y is the distance down from the panel's top edge and is negated for each widget, since
    // positions grow upwards.
    float y = 6.0f;
    for (int c = 0; c < 6; ++c) {
        gui::Label(world, troops.transform(), kHeadingNames[c], {8, -y}, {kPanelWidth - 16, kHeading}, 14, kHeadings[c]).color =
            gui::kHeadingText;
        y += kHeading;
        int column = 0;
        for (Army a : kSetUpToggleOrder) {
            // The whole order is scanned once per category, so toggles end up grouped by category
            // and keep the set-up order within each.
            if (static_cast<int>(roster.CategoryOf(a)) != c) continue;
            const ArmyInspector& entry = roster.Get(a);
            // Two columns fill the panel: the second starts at 8 + 122 = 130 and ends at 130 + 118
            // = 248, leaving the same margin of 8 as on the left.
            Toggle& t = gui::LabelledToggle(world, troops.transform(), std::string(ArmyName(a)) + "_Toggle",
                                            {8.0f + column * 122.0f, -y}, {118, kRow - 4}, entry.name + " " + std::to_string(entry.price), 14);
            t.SetGroup(&group);
            // Both lists must grow together, because ToggleOf uses one index for the two.
            gui.army_Toggles.push_back(&t);
            gui.toggleArmies.push_back(a);
            if (++column == 2) column = 0, y += kRow;
        }
        // An odd count leaves a half-filled row that still needs its height. Three troops take 20
        // for the heading, 24 after the second toggle and 24 here.
        if (column) y += kRow;
    }
    // The height of 100 given above was provisional; the real one is known only after the last
    // row.
    troops.SetSize({kPanelWidth, y + 4});

    // Right: the sides' counters and the placing controls.
    Image& side = gui::Panel(world, root.transform(), "Side_Panel", {0, 0}, {kPanelWidth, 220});
    gui.sidePanel = &side.transform();
    Transform& s = side.transform();
    gui::Label(world, s, "Blue_Txt", {8, -6}, {60, 22}, 16, "Blue").color = gui::kBlueText;
    gui.armyBlueNumber_Txt = &gui::Label(world, s, "armyBlueNumber_Txt", {70, -6}, {80, 22}, 16, "0/0");
    gui.armyBlueGold_Txt = &gui::Label(world, s, "armyBlueGold_Txt", {160, -6}, {88, 22}, 16, "0");
    gui::Label(world, s, "Red_Txt", {8, -30}, {60, 22}, 16, "Red").color = gui::kRedText;
    gui.armyRedNumber_Txt = &gui::Label(world, s, "armyRedNumber_Txt", {70, -30}, {80, 22}, 16, "0/0");
    gui.armyRedGold_Txt = &gui::Label(world, s, "armyRedGold_Txt", {160, -30}, {88, 22}, 16, "0");
    gui.AutoAction_Toggle = &gui::LabelledToggle(world, s, "AutoAction_Toggle", {8, -60}, {240, 22}, "Auto action", 15);
    gui.placeRemoveArmy_Btn = &gui::PushButton(world, s, "placeRemoveArmy_Btn", {8, -90}, {240, 34}, "Place");
    gui.startGame_Btn = &gui::PushButton(world, s, "startGame_Btn", {8, -132}, {116, 34}, "Start");
    gui.resetArmy_Btn = &gui::PushButton(world, s, "resetArmy_Btn", {132, -132}, {116, 34}, "Reset");
    // The lowest buttons end at 132 + 34 = 166, plus a margin of 8.
    side.SetSize({kPanelWidth, 174});
    // Both panels were created at {0, 0}, so they are placed now rather than at the first Update.
    gui.Layout();
    return gui;
}

Toggle* SandboxSetUp_Gui::ToggleOf(Army army) const {
    for (size_t i = 0; i < toggleArmies.size(); ++i)
        if (toggleArmies[i] == army) return army_Toggles[i].Get();
    return nullptr;
}

void SandboxSetUp_Gui::Refresh() {
    const Level_Manager* lm = levelManager.Get();
    const Ui_Manager* ui = ui_Manager.Get();
    // Until both managers are set, the texts keep the values Build gave them.
    if (!lm || !ui) return;
    // The order matters: the lines below read these by index, with the shared limit at 2, and
    // shown_ keeps the same order.
    const int32_t now[6] = {lm->CountActiveArmyPlayer(), lm->CountActiveArmyEnemy(), lm->customArmyNumber,
                            ui->armyBlueGoldCustom, ui->armyRedGoldCustom, static_cast<int32_t>(ui->placeRemoveImg)};
    if (std::equal(now, now + 6, shown_)) return;
    std::copy(now, now + 6, shown_);
    const std::string limit = std::string("/").append(std::to_string(now[2]));
    if (Text* t = armyBlueNumber_Txt.Get()) t->text = std::to_string(now[0]) + limit;
    if (Text* t = armyRedNumber_Txt.Get()) t->text = std::to_string(now[1]) + limit;
    if (Text* t = armyBlueGold_Txt.Get()) t->text = std::to_string(now[3]);
    if (Text* t = armyRedGold_Txt.Get()) t->text = std::to_string(now[4]);
    if (Button* b = placeRemoveArmy_Btn.Get())
        if (Text* caption = gui::CaptionOf(*b)) caption->text = ui->placeRemoveImg == PlaceAction::Remove ? "Remove" : "Place";
}

// Positions are measured from the canvas centre. At 1280 by 720 the troops panel goes to (-640,
// 360) and the side panel to (384, 360), whose right edge is 384 + 256 = 640.
void SandboxSetUp_Gui::Layout() {
    Canvas* canvas = thisCanvas.Get();
    if (!canvas) return;
    Vector2 size = canvas->size();
    if (size.x == laidOut_.x && size.y == laidOut_.y) return;
    laidOut_ = size;
    if (Transform* t = troopsPanel.Get()) t->gameObject().GetComponent<Image>()->SetLocalPosition({-size.x * 0.5f, size.y * 0.5f});
    if (Transform* t = sidePanel.Get()) t->gameObject().GetComponent<Image>()->SetLocalPosition({size.x * 0.5f - kPanelWidth, size.y * 0.5f});
}

}  // namespace rf
