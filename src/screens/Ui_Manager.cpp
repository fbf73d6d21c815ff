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

}  // namespace rf
