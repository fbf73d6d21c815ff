#pragma once
// Lays out the upgrade screen's cells: the templates measured and hidden (once), the regular
// troop types' upgrade records sorted by gold price with equal prices in troop order (so cells,
// pictures and scripts come out the same every run), and one cell "Panel <Army>" per type copied
// from the first template, three to a row, rows going down.
#include <vector>

namespace rf {

class Level_Manager;
class Ui_Manager;
class UpgradePanel;
class UpgradeStatsValues_Gui;

class UpgradeStatsGrid {
public:
    // The army manager's upgrade records in cell order.
    static std::vector<UpgradePanel*> ArmyInspectorTroops(Level_Manager& lm);
    static void Build(UpgradeStatsValues_Gui& gui, Level_Manager& lm, Ui_Manager* ui);
};

}  // namespace rf
