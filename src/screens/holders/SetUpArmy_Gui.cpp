/*
 * Binds the army set-up screen and fills its six category panels with troop toggles copied from
 * one template cell. BuildTroopToggles needs the template and the panels, so Bind comes first; it
 * counts the troops of each category, sizes the scrolled contents and then places the copies.
 * army_Toggles and toggleArmies grow in step, so one index means the same troop in both, which
 * ToggleOf relies on.
 */
#include "screens/holders/SetUpArmy_Gui.h"

#include <algorithm>
#include <string>

#include "army/ArmyInspector.h"
#include "army/Roster.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

namespace {

constexpr float kCellGap = 8.0f;  // canvas units between troop cells

// Gives null when the cell has no such child or the child has no Text, and the caller then skips
// that text.
Text* TextIn(GameObject& cell, const char* name) {
    Transform* t = cell.transform().Find(name);
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// Stands cell `i` of a panel's content in a grid of cells, row by row from the top left.
void PlaceCell(UiElement& cell, const UiElement& content, int i, int columns) {
    const Vector2 size = cell.size(), pivot = cell.pivot();
    const Vector2 area = content.size(), areaPivot = content.pivot();
    const int col = i % columns, row = i / columns;
    // Positions count from the content's pivot, so the pivot's share of the area is taken off
    // first. In an area 332 wide with its pivot at 0.5, column 1 of cells 100 wide has its left
    // edge at -166 + 8 + 108 = -50.
    const float left = -area.x * areaPivot.x + kCellGap + col * (size.x + kCellGap);
    const float top = area.y * (1.0f - areaPivot.y) - kCellGap - row * (size.y + kCellGap);
    // Moves from the cell's top left corner to its own pivot: a left edge at -50, width 100 and
    // pivot 0.5 give x = 0.
    cell.SetLocalPosition({left + size.x * pivot.x, top - size.y * (1.0f - pivot.y)});
}

}  // namespace

void SetUpArmy_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("LockedPanel", LockedPanel);
    b.Bind("PlayLevels_UIs", PlayLevels_UIs);
    b.Bind("PlayCustom_UIs", PlayCustom_UIs);
    b.Bind("Levels_UIs", Levels_UIs);
    b.Bind("EpicLevels_UIs", EpicLevels_UIs);
    BindCategories(b);
    b.Bind("preventTapPanel", preventTapPanel);
    b.Bind("startGame_Btn", startGame_Btn);
    b.Bind("placeRemoveArmy_Btn", placeRemoveArmy_Btn);
    // The same element a second time, now for its Image, so the switch's picture can be changed.
    b.Bind("placeRemoveArmy_Btn", placeRemove_Img);
    b.Bind("playFirstIncomplete_Btn", playFirstIncomplete_Btn);
    b.Bind("nextLevel_Btn", nextLevel_Btn);
    b.Bind("previousLevel_Btn", previousLevel_Btn);
    b.Bind("resetArmy_Btn", resetArmy_Btn);
    b.Bind("changeLevelDesign_Btn", changeLevelDesign_Btn);
    b.Bind("back_Btn", back_Btn);
    b.Bind("mirror_Btn", mirror_Btn);
    b.Bind("export_Btn", export_Btn);
    b.Bind("AutoAction_Toggle", AutoAction_Toggle);
    b.Bind("levelDesign_Img", levelDesign_Img);
    b.Bind("level_Txt", level_Txt);
    b.Bind("gold_Txt", gold_Txt);
    b.Bind("armyNumber_Txt", armyNumber_Txt);
    b.Bind("epicGold_Txt", epicGold_Txt);
    b.Bind("epicArmyNumber_Txt", epicArmyNumber_Txt);
    b.Bind("armyBlueNumber_Txt", armyBlueNumber_Txt);
    b.Bind("armyRedNumber_Txt", armyRedNumber_Txt);
    b.Bind("armyBlueGold_Txt", armyBlueGold_Txt);
    b.Bind("armyRedGold_Txt", armyRedGold_Txt);
    b.Bind("seed_Txt", seed_Txt);
    b.Bind("message_Txt", message_Txt);
    b.Bind("troopCell", troopCell);
}

void SetUpArmy_Gui::BuildTroopToggles(const Roster& roster) {
    army_Toggles.clear();
    toggleArmies.clear();
    if (!troopCell) return;
    GameObject& cellTemplate = troopCell->gameObject();
    // The template stays hidden; each copy is switched on only after its texts, picture and state
    // are set.
    cellTemplate.SetActive(false);
    const Vector2 cellSize = troopCell->size();
    UiElement* contents[6] = {};
    int columns[6] = {}, totals[6] = {}, counts[6] = {};
    for (int c = 0; c < 6; ++c) {
        // A panel without a scroll view leaves its content null, and the troops of that category
        // get no toggle.
        ScrollView* scroll = Panel(c) ? Panel(c)->GetComponentInChildren<ScrollView>(true) : nullptr;
        contents[c] = scroll ? scroll->content.Get() : nullptr;
        // One gap stands at the left edge and one after each cell: width 332 with cells 100 wide
        // gives (332 - 8) / 108 = 3 columns, and width 300 gives 2. The minimum of 1 also keeps
        // the divisions by columns below from dividing by zero.
        if (contents[c]) columns[c] = std::max(1, static_cast<int>((contents[c]->width() - kCellGap) / (cellSize.x + kCellGap)));
    }
    // The category's number indexes these arrays and picks the panel, so it has to lie within 0 to
    // 5.
    for (Army a : kSetUpToggleOrder)
        if (roster.Find(a)) ++totals[static_cast<int>(roster.CategoryOf(a))];
    // Each content is sized for all its rows before any cell is placed, so a panel that
    // overflows scrolls and no cell moves afterwards.
    for (int c = 0; c < 6; ++c) {
        if (!contents[c]) continue;
        // Rounds up, so a last row that is not full still counts: 7 troops in 3 columns give (7 +
        // 2) / 3 = 3 rows. With cells 120 high they need 8 + 3 * 128 = 392.
        const int rows = (totals[c] + columns[c] - 1) / columns[c];
        const float needed = kCellGap + rows * (cellSize.y + kCellGap);
        // The content only grows here; a short list keeps the height it had.
        if (needed > contents[c]->height()) contents[c]->SetSize({contents[c]->width(), needed});
    }
    for (Army a : kSetUpToggleOrder) {
        const ArmyInspector* entry = roster.Find(a);
        if (!entry) continue;
        const int c = static_cast<int>(roster.CategoryOf(a));
        if (!contents[c]) continue;
        GameObject& cell = world().Instantiate(cellTemplate, &contents[c]->transform());
        cell.SetName(std::string(ArmyName(a)) + "_Toggle");
        Toggle* toggle = cell.GetComponent<Toggle>();
        // The running count is the cell's place within its category, so troops missing from the
        // roster leave no hole in the grid.
        PlaceCell(*toggle, *contents[c], counts[c]++, columns[c]);
        if (Transform* portrait = cell.transform().Find("portrait_Img"))
            if (Image* img = portrait->gameObject().GetComponent<Image>()) img->sprite = "troop/" + std::string(ArmyName(a));
        if (Text* t = TextIn(cell, "name_Txt")) t->text = entry->name;
        if (Text* t = TextIn(cell, "price_Txt")) t->text = std::to_string(entry->price);
        if (Transform* lock = cell.transform().Find("Lock_Panel")) lock->gameObject().SetActive(IsBoss(a));
        // Set without notifying, so building the list does not count as choosing a troop.
        toggle->SetIsOnWithoutNotify(false);
        cell.SetActive(true);
        army_Toggles.push_back(toggle);
        toggleArmies.push_back(a);
    }
}

Toggle* SetUpArmy_Gui::ToggleOf(Army army) const {
    // Null means the army has no toggle, because it is not in the roster or its panel has no
    // scrolled list, so callers must check.
    for (size_t i = 0; i < toggleArmies.size(); ++i)
        if (toggleArmies[i] == army) return army_Toggles[i];
    return nullptr;
}

}  // namespace rf
