#pragma once
// The screen flow manager, reduced to what a battle calls on it today: the four game-over calls
// the battle controller makes when a battle ends, the camera switch and the head camera hand-over.
// Each call is recorded in `calls` (name, and the result where one is passed) so the flow around
// a battle can be followed; the screens themselves come with the screen flow work.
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
#include "screens/LastPressed_AdButton.h"
#include "tools/sim/LevelBattleFile.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class Audio_Manager;
class GameController;
class GameOver_Gui;
class InfoPanel_Manager;
class Level_Manager;
class Levels_UIs;
class SetUpArmy_Gui;
class TopPanel_Manager;
class Transform;

class Ui_Manager : public Behaviour<Ui_Manager> {
public:
    struct Call {
        std::string name;
        BattleResult result = BattleResult::Draw;  // meaningful for the result calls only
        std::string detail{};                       // the toast's text, "true"/"false" for an upgrade check
    };
    std::vector<Call> calls;                     // every call below, oldest first
    CustomCameraType currentCamera = CustomCameraType::Nothing;
    Ref<Transform> headCameraTarget;             // anchor last given to the head camera

    // Switches the camera that shows the battlefield.
    void ChangeCamera(CustomCameraType type);
    // The game screen's head camera Init: follow `anchor` from now on.
    void InitHeadCamera(Transform& anchor);

    // ---- progress: the calls the stored progress, shop and upgrades make ----
    // Start: the first-start gem gift (the keys exist by then, made by FirstSave_SetUp).
    void Start() override;
    // +250 gems when "RunOnlyOnce" is set; the flag is cleared first, so the gem write's flush
    // carries both. Does nothing without a preference store.
    void GiveFirstStartGift();
    // After an upgrade click: success sound, or the panel's flash and the failure sound.
    void CheckUpgradeDone(bool done);
    void OpenToast(const std::string& message);
    // The failed-purchase flash on a locked boss's toggle.
    void FailBuyShop();
    // ---- stand-ins for the screen flow (until it lands) --------------------------------------
    enum class WhichGuiIsOpen : int32_t {
        Between = 0, CanQuit = 1, Tutorial_Gui = 4, Settings_Gui = 5, SetUpArmy_Gui = 6, Game_Gui = 7, Shop_Gui = 8,
        UpgradeStatsValues_Gui = 9, MultiplayerConnect_Gui = 10, Pause_Gui = 11, LeaderBoard_Gui = 12, CloudSave_Gui = 13,
        InfoBoss_Gui = 14, Message_Gui = 16
    };
    WhichGuiIsOpen whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    void OpenMessage(const std::string& message);
    void CloseSurrenderPanel() {}
    void CloseSetUpArmy() { calls.push_back({"CloseSetUpArmy"}); }
    void MainMenu() { calls.push_back({"MainMenu"}); }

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

    // The seed of the next battle: the loaded file's or the one given on the command line, else
    // drawn once from the main world's random source when the set-up screen opens.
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
    void SetAvailableTexts();
    void SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition);
    void ResetBlueArmyGoldCustom();
    void ResetRedArmyGoldCustom();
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
    void SetPlaceRemoveImg(PlaceAction action);
    // Shows the lock when the current level may not be started yet.
    void CheckCanOpenLockPanel();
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
    void GameOverBegin();
    void BattleCompletedFadeOut();
    void GameOverEnd();
    void SaveGameOver(BattleResult result);
    void SetGameOver(BattleResult result);
    void SetConsumablesReward(BattleResult result);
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
    void ShowLevelDesignOfCurrent();
    void SetDesignOfLevel(bool epic);
    void ChangeLevel(int step);
    Routine StartGame_CR();
    Routine Restart_CR();
    Routine ConsumableBtnAnimation_CR();
    void ShowExportMessage(const std::string& text);
    // ==== end of set-up screen, battle start and game over ====
};

}  // namespace rf
