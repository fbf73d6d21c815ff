/*
 * Sells stat levels to one troop and words the texts that show them. A click first tries the
 * upgrade, then rebuilds the texts from the troop's level, so they are right after a purchase and
 * after a refusal alike, and last passes the outcome to the screen flow. The panel keeps only a
 * pointer to the troop, which must stay alive while bound.
 */
#include "progress/UpgradePanel.h"

#include "army/ArmyInspector.h"
#include "army/NumberText.h"
#include "progress/GameModel.h"
#include "screens/Ui_Manager.h"

namespace rf {

namespace {
bool AtHighestLevel(const ArmyInspector& troop, int level) {
    // Levels count from 0: with three rows, level 2 is the highest. The cast to int makes an empty
    // table give -1, so level 0 already counts as highest and no row's price is read.
    return level >= static_cast<int>(troop.StatsValuesLvL.size()) - 1;
}
std::string Step(float current, float next) {
    // Going from 10 to 12.5 shows the gain, 2.5, not the new total.
    return StatText(current) + " + " + GeneralText(RoundTwoDecimals(next - current));
}
}  // namespace

bool UpgradePanel::UpgradeStats(ArmyInspector& troop, GameModel& gems) {
    const int i = troop.LoadStatsLvL();
    if (AtHighestLevel(troop, i)) return false;
    // Row i holds the price of going from level i to i + 1; the check above keeps i below the last
    // row.
    const int32_t cost = troop.StatsValuesLvL[static_cast<size_t>(i)].price;
    if (gems.Consumables() < cost) return false;
    troop.SaveStatsLvL(i + 1);
    gems.Spend(cost);
    return true;
}

UpgradeStatsTexts UpgradePanel::MakeUpgradeStatsTexts(const ArmyInspector& troop) {
    const int i = troop.LoadStatsLvL();
    const StatsFinal s = troop.ReturnFinalStats(i);
    UpgradeStatsTexts t;
    t.troopName = troop.name;
    t.troopLevel = troop.ReturnLevelInfo();
    if (!AtHighestLevel(troop, i)) {
        const StatsFinal n = troop.ReturnFinalStats(i + 1);
        t.health = Step(s.healthFinal, n.healthFinal);
        t.damage = Step(s.damageFinal, n.damageFinal);
        t.attackSpeed = Step(s.attackSpeedFinal, n.attackSpeedFinal);
        t.movementSpeed = Step(s.movementSpeedFinal, n.movementSpeedFinal);
        t.priceUpgrade = std::to_string(troop.StatsValuesLvL[static_cast<size_t>(i)].price);
    } else {
        t.health = StatText(s.healthFinal) + " (最大)";
        t.damage = StatText(s.damageFinal) + " (最大)";
        t.attackSpeed = StatText(s.attackSpeedFinal) + " (最大)";
        t.movementSpeed = StatText(s.movementSpeedFinal) + " (最大)";
        t.priceUpgrade = "最大";
    }
    return t;
}

void UpgradePanel::InitUpgradePanelValues(ArmyInspector& troop) {
    entry = &troop;
    SetUpgradeStatsTexts();
}

void UpgradePanel::SetUpgradeStatsTexts() {
    if (entry) texts = MakeUpgradeStatsTexts(*entry);
}

bool UpgradePanel::OnUpgradeClick(GameModel& gems, Ui_Manager* ui_Manager, Image* image) {
    const bool done = entry && UpgradeStats(*entry, gems);
    SetUpgradeStatsTexts();
    if (ui_Manager) ui_Manager->CheckUpgradeDone(done, image);
    return done;
}

}  // namespace rf
