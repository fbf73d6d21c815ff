/*
 * Turns the upgrade records into a sorted, three-column grid of cells. Build prepares the
 * templates, takes the order from ArmyInspectorTroops, sizes the scroll content and then copies,
 * places and initialises one cell per record. The sorted list holds pointers into the army
 * manager's own records, and each cell keeps its pointer, so those records must not move
 * afterwards.
 */
#include "screens/UpgradeStatsGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "progress/UpgradePanel.h"
#include "screens/UpgradeCell.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"

namespace rf {

namespace {
constexpr int kColumns = 3;
}  // namespace

std::vector<UpgradePanel*> UpgradeStatsGrid::ArmyInspectorTroops(Level_Manager& lm) {
    std::vector<UpgradePanel*> troops;
    // Records without an entry are left out first, because the sort reads the entry's price and
    // army unchecked.
    for (UpgradePanel& p : lm.upgradePanels)
        if (p.entry) troops.push_back(&p);
    std::ranges::sort(troops, [](const UpgradePanel* a, const UpgradePanel* b) {
        // The sort does not keep the order of equals by itself, so the army index settles ties:
        // prices 100, 50, 100 give the 50 first, then the two 100s by index.
        if (a->entry->price != b->entry->price) return a->entry->price < b->entry->price;
        return ArmyIndex(a->entry->army) < ArmyIndex(b->entry->army);
    });
    return troops;
}

void UpgradeStatsGrid::Build(UpgradeStatsValues_Gui& gui, Level_Manager& lm, Ui_Manager* ui) {
    gui.InitializeButtonsValues();
    gui.CloseDefault_Items();
    if (!gui.measured() || !gui.scrollView) return;
    const std::vector<UpgradePanel*> troops = ArmyInspectorTroops(lm);
    const int n = static_cast<int>(troops.size());
    // Rounded up: 7 troops give 9 / 3 = 3 rows, and none give 2 / 3 = 0.
    const int rows = (n + kColumns - 1) / kColumns;
    RectTransform& content = *gui.scrollView;
    content.SetSize({content.width(), 2.0f * std::abs(gui.panelY) + gui.DiffY * static_cast<float>(std::max(rows - 1, 0))});
    const float columnX[kColumns] = {gui.panel1PosX, gui.panel2PosX, gui.panel3PosX};
    World& world = gui.world();
    for (int k = 0; k < n; ++k) {
        UpgradePanel& record = *troops[static_cast<std::size_t>(k)];
        GameObject& cell = world.Instantiate(gui.panel1_Row1->gameObject(), &content.transform());
        cell.SetName("Panel " + std::string(ArmyName(record.entry->army)));
        cell.SetActive(true);
        if (RectTransform* rect = cell.GetComponent<RectTransform>()) {
            rect->ClearAnchors();  // placed by hand: the content's height changes must not move it
            rect->SetSize(gui.Size);
            // For k = 5 the column is 5 % 3 = 2, the third, and the row is 5 / 3 = 1, one DiffY
            // below the first.
            rect->SetLocalPosition({columnX[k % kColumns], gui.panelY - static_cast<float>(k / kColumns) * gui.DiffY});
        }
        cell.AddComponent<UpgradeCell>().Init(record, ui);
    }
}

}  // namespace rf
