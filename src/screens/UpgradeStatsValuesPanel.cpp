/*
 * Connects the upgrade screen's buttons, gem count and cell grid to the rest of the game. Start
 * wires them and hands UpdateView to the gem counter as its callback; opening and closing are
 * passed on to Ui_Manager, which runs the routines.
 */
#include "screens/UpgradeStatsValuesPanel.h"

#include <string>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "screens/Ui_Manager.h"
#include "screens/UpgradeStatsGrid.h"
#include "screens/layout/LayoutBinder.h"
#include "tools/Constant.h"

namespace rf {

void UpgradeStatsValuesPanel::Bind(LayoutBinder& b) {
    b.BindRoot(thisCanvas, thisTouchInput, thisFadeGroup);
    b.Bind("Consumables_BG/Consumables_Txt", consumables_Txt);
    b.Bind("Back_Btn", back_Btn);
    b.Bind("Consumables_BG/AddGemBtn", _addGemBtn);
}

void UpgradeStatsValuesPanel::Start() {
    if (back_Btn) back_Btn->onClick.AddListener([this] { ClosePanel(); });
    GemCounter::BindVideoReward(_addGemBtn, world(), kVideoGems);
    gems_.Start(world(), [this] { UpdateView(); });
    if (grid && level_Manager) UpgradeStatsGrid::Build(*grid, *level_Manager, _uiManager);
}

// The counter's callback holds this panel's pointer, so it is stopped before the panel goes.
void UpgradeStatsValuesPanel::OnDestroy() { gems_.Stop(); }

void UpgradeStatsValuesPanel::OpenPanel() {
    // The host is told of the new state first, and even when there is no Ui_Manager to show the
    // screen.
    Constant::In(world()).changeState(kUpgradeState);
    if (_uiManager) _uiManager->OpenUpgradeScreen();
}

void UpgradeStatsValuesPanel::ClosePanel() {
    if (_uiManager) _uiManager->CloseUpgradeScreen();
}

void UpgradeStatsValuesPanel::UpdateView() {
    if (consumables_Txt) consumables_Txt->text = std::to_string(GetGameModel(world()).Consumables());
}

}  // namespace rf
