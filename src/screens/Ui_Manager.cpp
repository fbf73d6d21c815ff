#include "screens/Ui_Manager.h"

#include "platform/Transform.h"

namespace rf {

void Ui_Manager::GameOverBegin() { calls.push_back({"GameOverBegin"}); }
void Ui_Manager::SaveGameOver(BattleResult result) { calls.push_back({"SaveGameOver", result}); }
void Ui_Manager::SetGameOver(BattleResult result) { calls.push_back({"SetGameOver", result}); }
void Ui_Manager::SetConsumablesReward(BattleResult result) { calls.push_back({"SetConsumablesReward", result}); }

void Ui_Manager::ChangeCamera(CustomCameraType type) {
    currentCamera = type;
    calls.push_back({"ChangeCamera"});
}

void Ui_Manager::InitHeadCamera(Transform& anchor) {
    headCameraTarget = &anchor;
    calls.push_back({"InitHeadCamera"});
}

// ---- set-up screen -------------------------------------------------------------------------------

void Ui_Manager::SetAvailableTexts() { calls.push_back({"SetAvailableTexts"}); }

void Ui_Manager::SetPlaceRemoveImg(PlaceAction action) {
    placeRemoveImg = action;
    calls.push_back({"SetPlaceRemoveImg"});
}

void Ui_Manager::SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition) {
    int32_t& counter = xPosition < 0.0f ? armyBlueGoldCustom : armyRedGoldCustom;
    counter += action == PlaceAction::Place ? price : -price;
    calls.push_back({"SetArmiesGoldCustom"});
}

void Ui_Manager::ResetBlueArmyGoldCustom() { armyBlueGoldCustom = 0; }
void Ui_Manager::ResetRedArmyGoldCustom() { armyRedGoldCustom = 0; }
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

}  // namespace rf
