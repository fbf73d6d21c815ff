#pragma once
// The screen flow manager: the one owner of which screen is showing. It shows and hides the
// thirteen screens, runs the fades between them, keeps the screen that owns the Back key in
// `whichGuiIsOpen`, switches the cameras and starts the main world.
//
// Code by topic: Ui_Manager.cpp (creation, start, warm-up, the calls of other managers),
// Ui_Manager_FlowFades.cpp (the fade routines), Ui_Manager_FlowScreens.cpp (pause, menu, message,
// toast, Back), Ui_Manager_FlowCamera.cpp (the camera switch and its flights),
// Ui_Manager_BattlePace.cpp (the battle's pace and keys), and the set-up and
// game-over files of the delimited section below.
//
// Every screen, controller and manager is a scene reference that may be missing (a battle world
// keeps a manager with no screens); a call that needs a missing one does nothing of that part.
// Calls of other subsystems are recorded in `calls` (name, and the result where one is passed), so
// the flow around a battle can be followed headless.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BattleResult.h"
#include "core/CustomCameraType.h"
#include "core/LevelDesign.h"
#include "core/PlaceAction.h"
#include "core/WhichGuiIsOpen.h"
#include "screens/LastPressed_AdButton.h"
#include "screens/ScreenController.h"
#include "tools/sim/LevelBattleFile.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "core/Vector3.h"
#include "platform/Routine.h"
#include "platform/ui/Color.h"

namespace rf {

class Animation_Gui;
class Audio_Manager;
class BattleWorldLink;
class Camera;
class GameController;
class GameObject;
class GameOver_Gui;
class Game_Gui;
class Image;
class InfoPanel_Manager;
class InputSystem;
struct PlayersSetUp;
class LevelStats_Gui;
class Level_Manager;
class Levels_UIs;
class Loading_Gui;
class Main_Gui;
class MenuGOs;
class Message_Gui;
class Pause_Gui;
class ScreenHolder;
class SetUpArmy_Gui;
class Settings_Gui;
class Shop_Gui;
class ShopPanel;
class Shop_Manager;
class ToastCustom_Gui;
class TopPanel_Manager;
class Transform;
class UpgradeStatsValues_Gui;
class UpgradeStatsValuesPanel;

class Ui_Manager : public Behaviour<Ui_Manager, ScreenController> {
public:
    using WhichGuiIsOpen = ::rf::WhichGuiIsOpen;
    struct Call {
        std::string name;
        BattleResult result = BattleResult::Draw;  // meaningful for the result calls only
        std::string detail{};                       // the toast's text, "true"/"false" for an upgrade check
    };
    std::vector<Call> calls;  // calls of other subsystems, oldest first

    // ---- references (scene) ---------------------------------------------------------------------
    Ref<Shop_Manager> shop_Manager;
    Ref<MenuGOs> menuGOs;    // the menu scenery: its camera and the standing troops
    Ref<BattleWorldLink> battleWorldLink;
    // The battlefield's touch panel and the set-up camera's joystick: on exactly while the set-up
    // screen shows.
    Ref<GameObject> setUpTouchLayer;
    Ref<GameObject> setUpJoystickLayer;
    // The battle screen's tap detector (a tapped unit takes the head camera): on while a battle
    // is shown.
    Ref<GameObject> battleTapLayer;

    // The screens (the set-up and game-over screens are in the set-up section below).
    Ref<Main_Gui> main_Gui;
    Ref<Settings_Gui> settings_Gui;
    Ref<Game_Gui> game_Gui;
    Ref<Shop_Gui> shop_Gui;
    Ref<UpgradeStatsValues_Gui> upgradeStatsValues_Gui;
    Ref<LevelStats_Gui> levelStats_Gui;
    Ref<Pause_Gui> pause_Gui;
    Ref<Message_Gui> message_Gui;
    Ref<ToastCustom_Gui> toastCustom_Gui;
    Ref<Animation_Gui> animation_Gui;
    Ref<Loading_Gui> loading_Gui;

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
    // The battlefield's touch layers follow the screens shown.
    void LateUpdate() override;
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
    // True while the start-up warm-up ("Loading_CR") runs: the loading layer covers the menu.
    bool WarmingUp() const;

    // ---- cameras ---------------------------------------------------------------------------------
    void ChangeCamera(CustomCameraType type) override;
    void ResetJoysticks();
    void InitCameras();
    static float GetCameraAnimationTime(Vector3 from, Vector3 to);
    // The game screen's head camera Init: follow `anchor` from now on.
    void InitHeadCamera(Transform& anchor) override;
    // headBack_Btn: the unit lets the camera go, the battle camera takes over.
    void HeadBack();
    // The camera the window and pictures draw from: the active rig's (head, then battle, then
    // set-up), else the menu camera; null when none is on.
    Camera* ViewCamera() const;
    // Every view camera keeps the horizontal field of view of a 16:9 screen, also in portrait
    // (applied whenever the screen's shape changes).
    void KeepWideView();

    // ---- battle pace and keys (Ui_Manager_BattlePace.cpp) ---------------------------------------
    // The pace chosen on the battle screen: battle frames per main-world frame (0.25, 1, 2 or 4),
    // so a battle runs the same fixed frames, only more or fewer per real second. Back to 1 at
    // every battle start.
    float battlePace = 1.0f;
    // The pace the battle runs at now: the chosen one while the battle screen owns Back, else 1
    // (the pause, the game-over sequence and every other screen).
    float BattlePace() const;
    // Chooses `pace` through its toggle (the group turns the others off), silently.
    void SetBattlePace(float pace);
    // The battle screen's keys: 1-4 choose a pace while it owns Back; Space presses the pause
    // button there, or the resume button on the pause screen.
    void BattleKeys(const InputSystem& input);

    // ---- calls of the progress and shop managers ------------------------------------------------
    void CheckUpgradeDone(bool done);
    void FailBuyShop();

    // "Restart_CR": the fade of a retry (for the retry button's Restart).
    void RunRestartFade();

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
    void InitPaceToggles();
    // Shows or hides the main menu (reporting host state 1 when it shows).
    void ShowMainGui(bool shown);
    void InitMainGui();
    void InitPauseGui();
    void InitMessageGui();
    void DeveloperStartModes();
    void ShowGems();
    // Camera flights (Ui_Manager_FlowCamera.cpp).
    void AnimateCameraBest();
    void AnimateCameraSetup();
    void KillFlights();
    // The set-up and game-over screens as the flow sees them.
    bool SetUpScreenShown() const;
    void ShowPreventTapPanel(bool shown);
    void HideGameOverScreen();
    void SetTimeScale(float scale);
    void Back();

    WhichGuiIsOpen beforeMessage_ = WhichGuiIsOpen::CanQuit;  // what OpenMessage found
    int32_t shownGems_ = -1;  // the count the menu shows
    float viewAspect_ = 0.0f;  // the screen shape the cameras are set for
    int fadesRunning_ = 0;
    bool flightRunning_ = false;

public:
    // ==== set-up screen, battle start and game over (Ui_Manager_SetUp*.cpp, Ui_Manager_GameOver*.cpp)
    // The set-up screen's holder and its three helpers, the game-over screen and the managers
    // they drive (found by tag at start when not given).
    SetUpArmy_Gui* setUpArmy_Gui = nullptr;
    GameOver_Gui* gameOver_Gui = nullptr;
    TopPanel_Manager* topPanel_Manager = nullptr;
    InfoPanel_Manager* infoPanel_Manager = nullptr;
    Levels_UIs* levels_UIs = nullptr;
    Level_Manager* level_Manager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    GameController* gc = nullptr;
    float tempArmyTogglesAlpha = 0.5f;  // opacity of an unselected category tab
    float waitTimeAnimation = 3.0f;     // period of the game-over gem button shake
    LastPressed_AdButton Last_AdButton = LastPressed_AdButton::BonusGold;
    // The Custom gold counters, as their texts show them.
    int32_t armyBlueGoldCustom = 0;
    int32_t armyRedGoldCustom = 0;
    PlaceAction placeRemoveImg = PlaceAction::Place;  // the action the switch shows

    // The seed of the next battles: the loaded file's or the one given on the command line (both
    // through SetSeed, which keeps it), else drawn from the main world's random source each time
    // the set-up screen opens; a retry keeps it.
    uint32_t seed = 0;
    bool seedChosen = false;
    void SetSeed(uint32_t value);
    // The battle file the last start made (blue, the level or the Custom red army, the bonuses,
    // the seed and the design shown); FLOW's battle world link opens the battle from it.
    std::optional<sim::LevelBattleFile> battleFile;
    // The placement as a battle file now.
    sim::LevelBattleFile PlacementFile() const;
    // Opens the battle world from a battle file (the screen flow's link sets it).
    std::function<void(const sim::LevelBattleFile&)> openBattle;
    // Export (set-up and game-over screens, F5): the placement, or on the game-over screen the
    // battle shown, as `<dataDir>/battles/battle-N.json`; the path or the problem goes to the
    // set-up screen's message text, and each written path to `onExported`.
    std::filesystem::path dataDir;
    std::function<void(const std::string& path)> onExported;
    std::string lastExportMessage;
    void ExportPlacement();
    // Loads a battle file with a red army into the Custom placement (its seed, its design as the
    // sandbox's design, each unit at its level); false with `error` set, nothing changed.
    bool LoadBattleText(const std::string& text, const std::string& source, std::string& error);

    // Start-up: the army manager's controls, then the set-up screen's and game-over screen's
    // buttons and toggles (the troop toggles are copied from the template cell first).
    void InitLevelManager();
    void InitSetArmyGui();
    void InitGameOverGui();
    // Prepares the set-up screen for the mode picked (Part of the open transition).
    void SetUpArmyPanel();
    void OpenSetUpArmyPanel();
    void CloseSetUpArmyPanel();
    void SetAvailableTexts() override;
    void SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition) override;
    void ResetBlueArmyGoldCustom();
    void ResetRedArmyGoldCustom() override;
    void ResetArmies();
    void InitArmiesUIs();
    void ResetArmiesUIs();
    void MeleeArmyUIs(bool on);
    void RangedArmyUIs(bool on);
    void CavalryArmyUIs(bool on);
    void HeavyArmyUIs(bool on);
    void SpecialArmyUIs(bool on);
    void EpicArmyUIs(bool on);
    void AutoAction(bool on);
    void PlaceRemoveArmy();
    void ResetPlaceRemoveBtn();
    void SetPlaceRemoveImg(PlaceAction action) override;
    // Shows the lock when the current level may not be started yet.
    void CheckCanOpenLockPanel() override;
    // The level navigation buttons: one level on or back (epic levels in EpicLevels), then the
    // budgets, red army, design and texts of that level. A later level shows the lock.
    void NextLevelSetUp();
    void PreviousLevelSetUp();

    // Battle start.
    void CheckCanStartGame();
    bool CheckCanStartLevel(int32_t targetIndex) const;
    void StartGame();
    void StartGameMode();
    // Game over, in the order the battle controller calls it.
    void GameOverBegin() override;
    void BattleCompletedFadeOut();
    void GameOverEnd();
    void SaveGameOver(BattleResult result) override;
    void SetGameOver(BattleResult result) override;
    void SetConsumablesReward(BattleResult result) override;
    // Retry.
    void Restart();
    void Restart_GameMode();
    void PlayFirstIncompleteLevel();
    // Rewarded videos.
    void ResetAdButtons();
    void RewardedCompleted();
    void ConsumableBtnAnimation();

    // A world without the set-up and game-over screens (a headless battle) only records the
    // game-over calls: progress, gems and the host belong to the world that shows the screens.
    bool HasScreens() const { return setUpArmy_Gui || gameOver_Gui; }

private:
    void SetTab(int category, bool on);
    void SetDesignOfLevel(bool epic);
    void ChangeLevel(int step);
    Routine StartGame_CR();
    Routine ConsumableBtnAnimation_CR();
    void ShowExportMessage(const std::string& text);
    void StandPlacement(const sim::BattleFile& file);
    // Every unit off the set-up field, both Custom gold counters at 0.
    void ClearPlacement();
    // The boss shop's entry of a boss, and the boss toggles shown as the shop's table says.
    PlayersSetUp* BossEntry(Army army) const;
    void LinkBossToggles();
    std::optional<sim::BattleFile> pendingPlacement_;  // a file loaded before the set-up screen opened
    // ==== end of set-up screen, battle start and game over ====

public:
    // ==== settings, shop and upgrades (Ui_Manager_Settings.cpp, Ui_Manager_Shop*.cpp) ==========
    // The two controllers of the shop and upgrade screens and the statistics grid's result
    // pictures, one per campaign level.
    Ref<ShopPanel> _shopPanel;
    Ref<UpgradeStatsValuesPanel> _upgradeStatsValuesPanel;
    std::vector<Image*> ResultImages;

    // Start-up of the settings screen, before any other binding: the switches from the stored
    // settings (InitToggles, so no switch callback runs), the tabs, the statistics grid, then the
    // settings screen's bindings and the main menu's settings, shop and upgrade buttons.
    void InitSettingsScreens();
    void InitToggles();
    void InitSettingGui();
    void HandleMusic(bool on);
    void HandleSound(bool on);
    void ResetSettingsPanels();
    void SettingPanel(bool on);
    void LevelstatsPanel(bool on);
    void LevelStats_Initialize();
    void SetLevelsStats();
    // The statistics marks again when the settings open on the statistics tab.
    void RefreshOpenedSettings();

    // The refused-purchase flash (to red and back to the picture's resting colour, 0.15 s each way)
    // and the upgrade check: the success sound, or the refused-upgrade flash on the cell and the
    // failure sound.
    void FailBuyShop(Image* image);
    void CheckUpgradeDone(bool done, Image* image);
    // The shop's opening and closing on the fade layer (0.3 s per phase) and the upgrade screen's
    // opening (its panel fading in over 0.3 s) and closing (the menu back on the next frame). Each
    // starts a new instance of its routine.
    void OpenShopScreen();
    void CloseShopScreen();
    void OpenUpgradeScreen();
    void CloseUpgradeScreen();

private:
    Routine ShopFade_CR(bool open);
    void ShopSwitch(bool open);
    Routine OpenUpgrade_CR();
    Routine CloseUpgrade_CR();
    Routine Flash_CR(Image* image, Color from, Color to);
    void InitMenuShopButtons();
    void PlayMenuClick();
    // The picture of the last refused-purchase flash and its colour before it (a second flash
    // while one runs returns to that colour, not to a red-tinged one).
    Ref<Image> failBuyImage_;
    Color failBuyRest_;
    // ==== end of settings, shop and upgrades ====
};

}  // namespace rf
