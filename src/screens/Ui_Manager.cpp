#include "screens/Ui_Manager.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Saves.h"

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

// ---- progress ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kFirstStartGift = 250;
Audio_Manager* FindAudio(World& w) {
    GameObject* go = w.FindWithTag("Audio_Manager");
    return go ? go->GetComponent<Audio_Manager>() : nullptr;
}
}  // namespace

void Ui_Manager::Start() { GiveFirstStartGift(); }

void Ui_Manager::GiveFirstStartGift() {
    PreferenceStore* store = world().preferences();
    if (!store || !Prefs_Saves::LoadRunOnlyOnce(*store)) return;
    store->SetInt("RunOnlyOnce", 0);  // flushed with the gems just below
    GetGameModel(world()).AddConsumables(kFirstStartGift);
    calls.push_back({"FirstStartGift"});
}

void Ui_Manager::CheckCanOpenLockPanel() { calls.push_back({"CheckCanOpenLockPanel"}); }

void Ui_Manager::CheckUpgradeDone(bool done) {
    calls.push_back({"CheckUpgradeDone", BattleResult::Draw, done ? "true" : "false"});
    if (Audio_Manager* audio = FindAudio(world())) done ? audio->UpgradeSucceed() : audio->UpgradeFailed();
}

void Ui_Manager::OpenToast(const std::string& message) { calls.push_back({"OpenToast", BattleResult::Draw, message}); }
void Ui_Manager::FailBuyShop() { calls.push_back({"FailBuyShop"}); }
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
