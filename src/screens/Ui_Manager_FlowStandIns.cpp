// The set-up screen's and the game over's calls as the other managers make them today, recorded
// in `calls`; the set-up and game-over files replace them (delete this file then).
#include "screens/Ui_Manager.h"

namespace rf {

// Each call is added at the end of the list, so it keeps the order in which the calls were made.
void Ui_Manager::GameOverBegin() { calls.push_back({"GameOverBegin"}); }
void Ui_Manager::SaveGameOver(BattleResult result) { calls.push_back({"SaveGameOver", result}); }
void Ui_Manager::SetGameOver(BattleResult result) { calls.push_back({"SetGameOver", result}); }
void Ui_Manager::SetConsumablesReward(BattleResult result) { calls.push_back({"SetConsumablesReward", result}); }
void Ui_Manager::CheckCanOpenLockPanel() { calls.push_back({"CheckCanOpenLockPanel"}); }
void Ui_Manager::SetAvailableTexts() { calls.push_back({"SetAvailableTexts"}); }

void Ui_Manager::SetPlaceRemoveImg(PlaceAction action) {
    // Keeps the latest action, which the record itself does not carry.
    placeRemoveImg = action;
    calls.push_back({"SetPlaceRemoveImg"});
}

// The side is chosen by position: below 0 is blue, and 0 or above is red. Placing a unit of price
// 50 at x = -3 adds 50 to the blue sum, and removing it there takes the 50 off again.
void Ui_Manager::SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition) {
    int32_t& counter = xPosition < 0.0f ? armyBlueGoldCustom : armyRedGoldCustom;
    counter += action == PlaceAction::Place ? price : -price;
    calls.push_back({"SetArmiesGoldCustom"});
}

void Ui_Manager::ResetBlueArmyGoldCustom() { armyBlueGoldCustom = 0; }
void Ui_Manager::ResetRedArmyGoldCustom() { armyRedGoldCustom = 0; }

// Acts only on an open panel, so closing twice leaves one record. InfoPanelClose follows the same
// rule.
void Ui_Manager::TopPanelClose() {
    if (!topPanelState) return;
    topPanelState = false;
    calls.push_back({"TopPanelClose"});
}

void Ui_Manager::InfoPanelClose() {
    if (!infoState) return;
    infoState = false;
    calls.push_back({"InfoPanelClose"});
}

void Ui_Manager::SetUpArmyPanel() { calls.push_back({"SetUpArmyPanel"}); }
// Both calls really switch the screen, so SetUpScreenShown and the Back key follow them.
void Ui_Manager::OpenSetUpArmyPanel() { SetSetUpScreenShown(true); }
void Ui_Manager::CloseSetUpArmyPanel() { SetSetUpScreenShown(false); }
void Ui_Manager::Restart_GameMode() { calls.push_back({"Restart_GameMode"}); }

}  // namespace rf
