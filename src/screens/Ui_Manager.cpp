#include "screens/Ui_Manager.h"

#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Saves.h"

namespace rf {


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

void Ui_Manager::Start() {
    GiveFirstStartGift();
    // The set-up and game-over screens' managers and bindings (the screen flow's start-up order).
    const auto find = [this]<class T>(T*& field, const char* tag) {
        if (field) return;
        if (GameObject* go = world().FindWithTag(tag)) field = go->GetComponent<T>();
    };
    find(level_Manager, "Level_Manager");
    find(audio_Manager, "Audio_Manager");
    find(gc, "GameController");
    if (!HasScreens()) return;
    ResetPlaceRemoveBtn();
    InitArmiesUIs();
    SetAvailableTexts();
    ConsumableBtnAnimation();
    InitLevelManager();
    InitGameOverGui();
    InitSetArmyGui();
}

void Ui_Manager::OpenMessage(const std::string& message) {
    whichGuiIsOpen = WhichGuiIsOpen::Message_Gui;
    calls.push_back({"OpenMessage", BattleResult::Draw, message});
}

void Ui_Manager::GiveFirstStartGift() {
    PreferenceStore* store = world().preferences();
    if (!store || !Prefs_Saves::LoadRunOnlyOnce(*store)) return;
    store->SetInt("RunOnlyOnce", 0);  // flushed with the gems just below
    GetGameModel(world()).AddConsumables(kFirstStartGift);
    calls.push_back({"FirstStartGift"});
}

void Ui_Manager::CheckUpgradeDone(bool done) {
    calls.push_back({"CheckUpgradeDone", BattleResult::Draw, done ? "true" : "false"});
    if (Audio_Manager* audio = FindAudio(world())) done ? audio->UpgradeSucceed() : audio->UpgradeFailed();
}

void Ui_Manager::OpenToast(const std::string& message) { calls.push_back({"OpenToast", BattleResult::Draw, message}); }
void Ui_Manager::FailBuyShop() { calls.push_back({"FailBuyShop"}); }
}  // namespace rf
