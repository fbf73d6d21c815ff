#include "screens/Ui_Manager.h"

#include "tools/Constant.h"

#include "army/Level_Manager.h"
#include "core/GameMode.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "cameras/Camera_Head.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Saves.h"
#include "screens/BattleWorldLink.h"
#include "screens/MenuGOs.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/LevelStats_Gui.h"
#include "screens/holders/Loading_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/Message_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "screens/holders/Settings_Gui.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/holders/ToastCustom_Gui.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"

namespace rf {

namespace {
constexpr int32_t kFirstStartGift = 250;
constexpr std::size_t kTweenRoom = 2500;
}  // namespace

// ---- creation and start -----------------------------------------------------------------------

void Ui_Manager::Awake() {
    InitCameras();
    ChangeCamera(CustomCameraType::Nothing);
}

void Ui_Manager::Start() {
    // The gift comes first at start, not at creation: the stored keys are made by the first
    // start callback of the scene, and before they exist the first-run flag reads as unset.
    GiveFirstStartGift();
    const auto find = [this]<class T>(T*& field, const char* tag) {
        if (field) return;
        if (GameObject* go = world().FindWithTag(tag)) field = go->GetComponent<T>();
    };
    find(level_Manager, "Level_Manager");
    find(audio_Manager, "Audio_Manager");
    find(gc, "GameController");
    if (!main_Gui && !HasScreens()) return;  // a battle world's manager has no screens
    world().system<TweenManager>().Reserve(kTweenRoom);
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    Level_Manager* lm = level_Manager;
    if (!lm || !(lm->IsProfile || lm->CreateLevels)) Loading();
    CanvasInitialize();
    DeveloperStartModes();
}

void Ui_Manager::GiveFirstStartGift() {
    PreferenceStore* store = world().preferences();
    if (!store || !Prefs_Saves::LoadRunOnlyOnce(*store)) return;
    store->SetInt("RunOnlyOnce", 0);  // flushed with the gems just below
    GetGameModel(world()).AddConsumables(kFirstStartGift);
    calls.push_back({"FirstStartGift"});
}

void Ui_Manager::CanvasInitialize() {
    InitSettingsScreens();  // the switches are set before anything is bound
    EpicLevelsBtnsLogic();
    SetCrossPromotionState(false);
    ShowGems();
    if (setUpArmy_Gui) {
        ResetPlaceRemoveBtn();
        InitArmiesUIs();
        SetAvailableTexts();
    }
    if (gameOver_Gui) ConsumableBtnAnimation();
    InitLevelManager();
    InitGameGui();
    InitGameOverGui();
    InitMainGui();
    InitSetArmyGui();
    InitPauseGui();
    InitMessageGui();
}

void Ui_Manager::ShowGems() {
    Main_Gui* menu = main_Gui.Get();
    if (!menu || !menu->gems_Txt) return;
    const int32_t gems = GetGameModel(world()).Consumables();
    if (gems == shownGems_ && !menu->gems_Txt->text.empty()) return;  // no text made per frame
    shownGems_ = gems;
    menu->gems_Txt->text = std::to_string(gems);
}

void Ui_Manager::Update() {
    // The gem count can change from many places (rewards, shop, upgrades); the menu shows it.
    if (main_Gui && screen::IsShown(main_Gui.Get())) ShowGems();
    KeepWideView();
    InputSystem* input = world().findSystem<InputSystem>();
    if (input && input->backPressed()) BackButton();
    if (input) BattleKeys(*input);
    // The head camera chases its unit at the battle's pace, so it keeps up in a quickened battle.
    if (Game_Gui* g = game_Gui.Get(); g && g->cameraHead) g->cameraHead->pace = BattlePace();
}

void Ui_Manager::LateUpdate() {
    // After the frame's routines, so a screen a fade or the warm-up switched has its battlefield
    // layers in the same frame (the warm-up's invisible screens get none).
    const bool placing = SetUpScreenShown() && !WarmingUp();
    for (GameObject* layer : {setUpTouchLayer.Get(), setUpJoystickLayer.Get()})
        if (layer && layer->activeSelf() != placing) layer->SetActive(placing);
    const BattleWorldLink* link = battleWorldLink.Get();
    const bool battle = link && link->isOpen() && screen::IsShown(game_Gui.Get()) && !WarmingUp();
    if (GameObject* layer = battleTapLayer.Get(); layer && layer->activeSelf() != battle) layer->SetActive(battle);
}

void Ui_Manager::DeveloperStartModes() {
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    if (lm->IsProfile || lm->IsBalance) {
        SetMenuGOs(false);
        if (lm->IsProfile) lm->ProfileArmy();
        else lm->SpawnBalance();
        lm->SetLevelDesign(LevelDesign::Forest);
        screen::Show(main_Gui.Get(), false);
        screen::Show(game_Gui.Get(), true);
        ChangeCamera(CustomCameraType::Best);
    } else if (lm->CreateLevels) {
        // Level authoring: the set-up screen over the red half alone (its set-enemy button is
        // the authoring tool's own keys).
        screen::Show(main_Gui.Get(), false);
        screen::Show(setUpArmy_Gui, true);
        if (setUpArmy_Gui) {
            screen::SetActive(setUpArmy_Gui->PlayLevels_UIs, false);
            screen::SetActive(setUpArmy_Gui->PlayCustom_UIs, false);
        }
        lm->SetPlayerQuad(false);
        lm->SetEnemyQuad(true);
        lm->ResetLevelsArmy();
        SetMenuGOs(false);
        lm->SetLevelDesignCreate();
        ChangeCamera(CustomCameraType::Setup);
    }
}

// ---- warm-up ------------------------------------------------------------------------------------

void Ui_Manager::Loading() {
    StopRoutine("Loading_CR");
    StartRoutine("Loading_CR", Loading_CR());
}

void Ui_Manager::WarmUp(bool on) {
    // Every screen but the menu is enabled at opacity 0 for the warm-up, in this order, and back.
    // The loading layer alone stays opaque: on top of everything it takes the taps meant for the
    // menu, which the invisible screens would otherwise catch.
    auto each = [&](auto* holder, bool keepOpaque) {
        screen::Show(holder, on);
        screen::SetAlpha(holder, on && !keepOpaque ? 0.0f : 1.0f);
    };
    each(settings_Gui.Get(), false);
    each(setUpArmy_Gui, false);
    each(game_Gui.Get(), false);
    each(shop_Gui.Get(), false);
    each(upgradeStatsValues_Gui.Get(), false);
    each(gameOver_Gui, false);
    each(pause_Gui.Get(), false);
    each(message_Gui.Get(), false);
    each(toastCustom_Gui.Get(), false);
    each(animation_Gui.Get(), false);
    each(loading_Gui.Get(), true);
}

bool Ui_Manager::WarmingUp() const {
    static const uint32_t kLoading = RoutineScheduler::Intern("Loading_CR");
    return world().routines().IsRunning(this, kLoading);
}

Routine Ui_Manager::Loading_CR() {
    ShowMainGui(true);
    screen::Show(loading_Gui.Get(), true);
    WarmUp(true);
    co_await WaitSeconds{loading_Gui ? loading_Gui->Loading_Delay : 0.3f};
    WarmUp(false);
}

// ---- bindings -----------------------------------------------------------------------------------

void Ui_Manager::Back() {
    if (Audio_Manager* a = audio_Manager) a->MenuBack();
}

namespace {
// A button whose click runs `action`, then plays the menu click.
template <class F>
void OnClick(Button* button, Ui_Manager& ui, F action) {
    if (button) button->onClick.AddListener([&ui, action] {
        action();
        if (Audio_Manager* a = ui.audio_Manager) a->MenuClick();
    });
}
}  // namespace

void Ui_Manager::ShowMainGui(bool shown) {
    // The host hears when the main menu shows (state 1).
    if (shown) Constant::In(world()).changeState(1);
    screen::Show(main_Gui.Get(), shown);
}

void Ui_Manager::InitMainGui() {
    Main_Gui* m = main_Gui.Get();
    if (!m) return;
    for (auto [button, gameMode] : {std::pair{m->playLevels_Btn, GameMode::Levels}, std::pair{m->playEpicLevels_Btn, GameMode::EpicLevels},
                                    std::pair{m->playCustom_Btn, GameMode::Custom}})
        // The mode is copied: clang 14 cannot capture a structured binding.
        OnClick(button, *this, [this, mode = gameMode] {
            Constant::In(world()).changeState(2);  // a play mode is chosen
            Level_Manager* lm = level_Manager;
            if (lm) lm->gameMode = mode;
            OpenSetUpArmy();
            if (lm) lm->ResetArmyUsedValues();
        });
    OnClick(m->openTutorialPanel_Btn, *this, [this] { OpenTutorialPanel(); });
    OnClick(m->closeTutorialPanel_Btn, *this, [this] { CloseTutorialPanel(); });
    OnClick(m->startTutorialPanel_Btn, *this, [this] { StartTutorial(); });
    OnClick(m->settings_Btn, *this, [this] { OpenSettings(); });
}

void Ui_Manager::InitPauseGui() {
    Pause_Gui* p = pause_Gui.Get();
    if (!p) return;
    OnClick(p->resume_Btn, *this, [this] { Resume(); });
    OnClick(p->surrender_Btn, *this, [this] { Surrender(); });
    OnClick(p->menu_Btn, *this, [this] { MainMenu(); });
}

void Ui_Manager::InitGameGui() {
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    OnClick(g->pause_Btn, *this, [this] { Pause(); });
    OnClick(g->surrender_Btn, *this, [this] { OpenSurrenderPanel(); });
    OnClick(g->confirm_surrender_Btn, *this, [this] {
        CloseSurrenderPanel();
        Surrender();
    });
    OnClick(g->refuse_surrender_Btn, *this, [this] { CloseSurrenderPanel(); });
    OnClick(g->headBack_Btn, *this, [this] { HeadBack(); });
    InitPaceToggles();
}

void Ui_Manager::InitMessageGui() {
    if (Message_Gui* m = message_Gui.Get()) OnClick(m->ok_Btn, *this, [this] { CloseMessage(); });
}

// ---- calls of the progress and shop managers ---------------------------------------------------

// Without a picture to flash (Ui_Manager_Shop.cpp has the flashes).
void Ui_Manager::CheckUpgradeDone(bool done) { CheckUpgradeDone(done, nullptr); }
void Ui_Manager::FailBuyShop() { FailBuyShop(nullptr); }

}  // namespace rf
