#pragma once
// The screen flow manager: the one owner of which screen is showing. It shows and hides the
// thirteen screens, runs the fades between them, keeps the screen that owns the Back key in
// `whichGuiIsOpen`, switches the cameras and starts the main world.
//
// Code by topic: Ui_Manager.cpp (creation, start, warm-up, the calls of other managers),
// Ui_Manager_FlowFades.cpp (the fade routines), Ui_Manager_FlowScreens.cpp (pause, menu, message,
// toast, Back), Ui_Manager_FlowCamera.cpp (the camera switch and its flights), and the set-up and
// game-over files of the delimited section below.
//
// Every screen, controller and manager is a scene reference that may be missing (a battle world
// keeps a manager with no screens); a call that needs a missing one does nothing of that part.
// Calls of other subsystems are recorded in `calls` (name, and the result where one is passed), so
// the flow around a battle can be followed headless.
#include <string>
#include <vector>

#include "core/BattleResult.h"
#include "core/CustomCameraType.h"
#include "core/PlaceAction.h"
#include "core/WhichGuiIsOpen.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "core/Vector3.h"
#include "platform/Routine.h"

namespace rf {

class Animation_Gui;
class Audio_Manager;
class BattleWorldLink;
class GameController;
class GameObject;
class GameOver_Gui;
class Game_Gui;
class LevelStats_Gui;
class Level_Manager;
class Loading_Gui;
class Main_Gui;
class MenuGOs;
class Message_Gui;
class Pause_Gui;
class ScreenHolder;
class SetUpArmy_Gui;
class Settings_Gui;
class Shop_Gui;
class Shop_Manager;
class ToastCustom_Gui;
class Transform;
class UpgradeStatsValues_Gui;

class Ui_Manager : public Behaviour<Ui_Manager> {
public:
    struct Call {
        std::string name;
        BattleResult result = BattleResult::Draw;  // meaningful for the result calls only
        std::string detail{};                       // the toast's text, "true"/"false" for an upgrade check
    };
    std::vector<Call> calls;  // calls of other subsystems, oldest first

    // ---- references (scene) ---------------------------------------------------------------------
    Ref<Level_Manager> level_Manager;
    Ref<Shop_Manager> shop_Manager;
    Ref<Audio_Manager> audio_Manager;
    Ref<GameController> gc;  // the battle shown (a battle world's) or the main world's own
    Ref<MenuGOs> menuGOs;    // the menu scenery: its camera and the standing troops
    Ref<BattleWorldLink> battleWorldLink;
    // The battlefield's touch panel and the set-up camera's joystick: on exactly while the set-up
    // screen shows.
    Ref<GameObject> setUpTouchLayer;
    Ref<GameObject> setUpJoystickLayer;

    // The thirteen screens.
    Ref<Main_Gui> main_Gui;
    Ref<Settings_Gui> settings_Gui;
    Ref<SetUpArmy_Gui> setUpArmy_Gui;
    Ref<Game_Gui> game_Gui;
    Ref<Shop_Gui> shop_Gui;
    Ref<UpgradeStatsValues_Gui> upgradeStatsValues_Gui;
    Ref<LevelStats_Gui> levelStats_Gui;
    Ref<GameOver_Gui> gameOver_Gui;
    Ref<Pause_Gui> pause_Gui;
    Ref<Message_Gui> message_Gui;
    Ref<ToastCustom_Gui> toastCustom_Gui;
    Ref<Animation_Gui> animation_Gui;
    Ref<Loading_Gui> loading_Gui;

    float tempArmyTogglesAlpha = 0.5f;
    CustomCameraType currentCamera = CustomCameraType::Best;
    CustomCameraType lastCamera = CustomCameraType::Best;
    WhichGuiIsOpen whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    Ref<Transform> headCameraTarget;  // anchor last given to the head camera

    // Set when Back on the main menu quits: the window closes, a scripted play ends after its step.
    bool quitRequested = false;

    // ---- creation and start ----------------------------------------------------------------------
    // Cameras initialised, no camera in use, room for the tweens.
    void Awake() override;
    // The first-start gift (the stored keys exist by now), then the Part's start order.
    void Start() override;
    // Back (Escape) once per frame.
    void Update() override;
    // +250 gems when "RunOnlyOnce" is set; the flag is cleared first, so the gem write's flush
    // carries both. Does nothing without a preference store.
    void GiveFirstStartGift();
    // Restarts "Loading_CR", the warm-up of every screen.
    void Loading();
    void SetCanvasLoading(bool) {}
    void SetCrossPromotionState(bool) {}

    // ---- screens ---------------------------------------------------------------------------------
    void SetWhichGuiIsOpen(WhichGuiIsOpen value) { whichGuiIsOpen = value; }
    void OpenSetUpArmy();
    void CloseSetUpArmy();
    void OpenSettings();
    void CloseSettings();
    void OpenTutorialPanel();
    void CloseTutorialPanel();
    void StartTutorial();
    void Pause();
    void Resume();
    void Surrender();
    void MainMenu();
    void OpenSurrenderPanel();
    void CloseSurrenderPanel();
    void OpenInfoBossPanel();
    void CloseInfoBossPanel();
    void OpenMessage(const std::string& message);
    void CloseMessage();
    void OpenToast(const std::string& message);
    void CloseToast();
    void BackButton();
    // The epic button or, while the epic levels are locked, its info button.
    void EpicLevelsBtnsLogic();
    // The menu scenery (camera and standing troops) on or off.
    void SetMenuGOs(bool on);
    void SetMenuTroops(bool on);
    // True while a fade, the battle start or another transition runs (Back then does nothing).
    bool TransitionRunning() const;

    // ---- cameras ---------------------------------------------------------------------------------
    void ChangeCamera(CustomCameraType type);
    void ResetJoysticks();
    void InitCameras();
    static float GetCameraAnimationTime(Vector3 from, Vector3 to);
    // The game screen's head camera Init: follow `anchor` from now on.
    void InitHeadCamera(Transform& anchor);
    // headBack_Btn: the unit lets the camera go, the battle camera takes over.
    void HeadBack();

    // ---- calls of the progress and shop managers ------------------------------------------------
    void CheckUpgradeDone(bool done);
    void FailBuyShop();

    // ======== set-up screen, battle start and game over (filled by the set-up work) ============
    void GameOverBegin();
    void SaveGameOver(BattleResult result);
    void SetGameOver(BattleResult result);
    void SetConsumablesReward(BattleResult result);
    // The set-up screen shows or hides its locked panel for the current level.
    void CheckCanOpenLockPanel();
    // What the set-up screen shows: the action on the place/remove button and the Custom gold
    // counters of the two sides.
    PlaceAction placeRemoveImg = PlaceAction::Place;
    int32_t armyBlueGoldCustom = 0;
    int32_t armyRedGoldCustom = 0;
    void SetAvailableTexts();
    void SetPlaceRemoveImg(PlaceAction action);
    // Custom mode: adds `price` to the gold counter of the side of `xPosition` on Place and
    // subtracts it on Remove (x < 0 blue, any other x red).
    void SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition);
    void ResetBlueArmyGoldCustom();
    void ResetRedArmyGoldCustom();
    // The set-up screen's top panel and troop information panel slide away (each only when it is
    // in place, so a held finger closes them once).
    bool topPanelState = true;
    bool infoState = true;
    void TopPanelClose();
    void InfoPanelClose();
    // Switch actions the fades run on the set-up screen.
    void SetUpArmyPanel();
    void OpenSetUpArmyPanel();
    void CloseSetUpArmyPanel();
    void Restart_GameMode();
    // "Restart_CR": the fade of a retry (the retry button's Restart runs it).
    void RunRestartFade();
    // ======== end of the set-up section ========================================================

private:
    // The routines (Ui_Manager_FlowFades.cpp).
    enum class Fade { OpenSetUpArmy, CloseSetUpArmy, OpenSettings, CloseSettings, Restart };
    void StartFade(Fade fade);
    Routine Fade_CR(Fade fade);
    void FadeSwitch(Fade fade);
    Routine Loading_CR();
    void WarmUp(bool on);
    void CanvasInitialize();
    void InitGameGui();
    void InitMainGui();
    void InitPauseGui();
    void InitMessageGui();
    void DeveloperStartModes();
    void ShowGems();
    // Camera flights (Ui_Manager_FlowCamera.cpp).
    void AnimateCameraBest();
    void AnimateCameraSetup();
    void KillFlights();
    // The set-up screen as the flow sees it (Ui_Manager_FlowSetUpScreen.cpp).
    bool SetUpScreenShown() const;
    void SetSetUpScreenShown(bool shown);
    void WarmSetUpAndGameOver(bool on);
    void ShowPreventTapPanel(bool shown);
    void HideGameOverScreen();
    void SetTimeScale(float scale);
    void Click();
    void Back();

    WhichGuiIsOpen beforeMessage_ = WhichGuiIsOpen::CanQuit;  // what OpenMessage found
    int fadesRunning_ = 0;
    bool flightRunning_ = false;
};

}  // namespace rf
