#pragma once
// The army manager: the troop roster, one pool of unit copies per troop type, the units placed for
// the next battle and the spawning of both armies into the battle registry, plus two developer
// test battles (profiling and balance). Units are never destroyed: a copy is off the field while
// its object is switched off, and pools only grow.
//
// Start-up (Start): the stored stat keys are prepared (main scene), the default troop is selected,
// the pools are filled (`troopsNumber` copies of every regular type, `bossesNumber` of every boss
// in the main scene). Copies are named after their template, a blank and their index in the pool.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army/LevelValues.h"
#include "army/TroopInfoTexts.h"
#include "core/Army.h"
#include "core/BattleResult.h"
#include "core/GameMode.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/UpgradePanel.h"
#include "units/BotRegistry.h"

namespace rf {

class ArmyInspector;
class Audio_Manager;
class BotInfo;
class Prefs_Players;
class PreferenceStore;
class Ui_Manager;
class GameController;
class GameObject;
class Roster;

// One unit of a balance battle.
struct ArmyBalance {
    Army army = Army::None;
    int32_t statsLvL = 0;
};

class Level_Manager : public Behaviour<Level_Manager> {
public:
    // Side and test modes.
    bool isPlayer = true;    // the user plays the blue army (false: the red one)
    bool IsProfile = false;  // developer test mode: battles run without a game-over screen
    bool IsBalance = false;  // developer test mode: battles run without a game-over screen

    // Scene settings.
    Roster* roster = nullptr;  // the 37 roster entries (owned by the game, outlives the scene)
    Ref<GameController> gc;
    int32_t troopsNumber = 2;
    int32_t bossesNumber = 1;
    std::vector<std::string> SpritesLvL{"LvL_1", "LvL_2", "LvL_3"};  // level badges by stat level

    // Profiling battle.
    int32_t armyCount = 0;
    int32_t profileStatsLvL = 0;
    std::vector<Army> Troops;
    // Balance battle.
    float xPosBalance = 0.0f;
    std::vector<ArmyBalance> PlayerBalance, EnemyBalance;
    float zTopBalance = 15.0f, zPosBalance = 0.0f, xOffsetBalance = 5.0f, zOffsetBalance = 5.0f;

    // State.
    GameMode gameMode = GameMode::None;
    bool isMainScene = false;
    float placeTimer = 0.05f;
    float tempTime = 100.0f;
    Army armyValue = Army::None;  // the type a tap places
    int32_t priceValue = 0;
    TroopInfoTexts troopInfo;     // what the troop information panel shows
    BattleResult battleResult = BattleResult::Win;
    int32_t sendIDs = 0;
    std::vector<BotInfo*> PlayerBotValues, EnemyBotValues, PlaceLevelArmyValues, ArmyUsedValues;
    BotRegistry bots;  // units of the next battle by object name
    Ref<GameObject> Troops_Parent, Bosses_Parent;

    Level_Manager();
    Level_Manager(const Level_Manager& other);
    ~Level_Manager() override;

    void Start() override;

    // Roster side.
    ArmyInspector* Inspector(Army army) const;
    void InitTroopsSaveStats();
    void InitValues();
    void SetValuesArmyInspector(ArmyInspector& inspector);
    void SetTroopValues(const ArmyInspector& troop);
    // Boss shop texts for a boss identifier; false (texts unchanged) for an unknown one.
    bool SetTroopBossValues(const std::string& bossId);
    TroopInfoTexts troopBossInfo;

    // Pools.
    void InstantiateArmyTroops();
    void InstantiateArmyBosses();
    // The first copy of the type that is off the field, or a new one; none for None or a type
    // without a template.
    BotInfo* ReturnBotInfo(Army army);
    const std::vector<std::unique_ptr<BotInfo>>& Pool(Army army) const;
    int32_t SetBotSendID() { return ++sendIDs; }

    // Placement lists.
    void ResetPlayerArmy();
    void ResetEnemyArmy();
    void ResetLevelsArmy();
    void ClosePlayerSpritesLvL();
    void CloseEnemySpritesLvL();
    void CloseLevelSpritesLvL();
    // Takes a unit of `army` off its pool, dresses it for its side and level, stands it at
    // (x, 0, z) facing its side's way, switches it on and appends it to its side's list.
    BotInfo* PlaceUnit(Army army, int level, bool player, float x, float z, bool badge);

    // Battle start.
    void ResetBotList();
    void SpawnPlayerArmy();
    void SpawnEnemyArmy();
    void FinalizeBotList();
    const std::string& ReturnSpriteLvL(int level) const;

    // Developer test battles.
    void ProfileArmy();
    void SpawnBalance();
    void SpawnPlayerArmyBalance();
    void SpawnEnemyArmyBalance();
    Army SetRandomArmy();

    // ---- levels: the campaign and the epic levels, their budgets, previews and spawns ------------
    // Progress is the stored count of won levels; the level offered is the first not yet won.
    // How stored counts meet the level lists (fresh install, updates, damage):
    //   - fresh install: counts 0, level 1 is offered, the epic levels are closed;
    //   - an update with more levels: the counts stand and the first level not yet won is offered;
    //   - an update with fewer levels: the counts are never lowered; a count ≥ the number of
    //     levels means every level is won, so the last played level (the last one after a start)
    //     is offered, GameIsCompleted holds and every level is open;
    //   - a negative stored count reads as 0, so no index taken from the store is out of range.
    Ref<Ui_Manager> ui_Manager;
    Ref<Audio_Manager> audio_Manager;
    Prefs_Players* prefs_Players = nullptr;
    int32_t unlockEpicLevelsIndex = 0;       // campaign wins that open the epic levels
    std::vector<LevelValues> LevelsValues;   // the campaign, in order
    std::vector<LevelValues> EpicLevelsValues;
    bool CreateLevels = false;               // level authoring mode
    LevelDesign CreateDesign = LevelDesign::None;
    float StatsLvLSlider = 0.0f;             // stat level given to authored units (truncated)
    // Budgets of the current set-up (shared with placement): the gold budget with its bonus is
    // both `availableGold` (what is left) and `maxGold`; the troop allowance likewise.
    int32_t availableGold = 0, availableArmy = 0, maxArmy = 0, maxGold = 0;
    int32_t bonusGoldValue = 0, bonusArmyValue = 0;  // bonus sizes of the current level, for display
    int32_t levelIndex = 0, lastPlayedLevelIndex = 0;
    int32_t epicLevelIndex = 0, lastPlayedEpicLevelIndex = 0;
    std::vector<LevelsArmyValues> LevelArmyValues;  // units placed in authoring mode
    std::vector<UpgradePanel> upgradePanels;         // the 29 regular types' upgrade panels
    std::function<void()> onEnvironments;            // start-up hook: show the designs, load the environments

    // Level choice and unlocks.
    int32_t CountCompletedLevels() const;
    bool GameIsCompleted() const;
    void SetTargetLevel();
    void NextLevel();
    void PreviousLevel();
    bool CanStartLevel(int index) const;
    int32_t CountCompletedEpicLevels() const;
    bool GameIsCompletedEpic() const;
    void SetTargetEpicLevel();
    void NextEpicLevel();
    void PreviousEpicLevel();
    bool CanStartEpicLevel(int index) const;
    bool EpicLevelsOpen() const;
    // True for a boss epic level whose index equals the stored epic count: winning it is a first win.
    bool IsFirstEpicWin(int index) const;
    // Budgets, preview and the locked panel for the current level.
    void GetAvailableValues();
    void GetAvailableValuesEpic();
    void RefreshLevelsCompleted(int tempTargetIndex);
    void RefreshEpicLevelsCompleted(int tempTargetIndex);
    const LevelValues* CurrentLevel() const;
    const LevelValues* CurrentEpicLevel() const;
    // Bonus flags for the current set-up and battle.
    void SetBonusGold(bool state) { bonusGold_ = state; }
    void SetBonusArmy(bool state) { bonusArmy_ = state; }
    bool GetBonusGold() const { return bonusGold_; }
    bool GetBonusArmy() const { return bonusArmy_; }
    // Names each level ("Level 10 - Boss", "Epic Level 3").
    void SetLevelsNames();
    void SetEpicLevelsNames();

    // Previews (into PlaceLevelArmyValues, with badges) and spawns (into `bots`).
    void PlaceLevelsArmy();
    void PlaceEpicLevelsArmy();
    void PlaceTutorialArmy();
    void SpawnLevelsArmy();
    void SpawnEpicLevelsArmy();
    void SpawnTutorialArmy();

    // Upgrade panels and boss unlocks.
    void InitUpgradePanelsValues();
    void RefreshUpgrades();
    void RefreshBosses();
    // Merges restored progress: a stat level (one of the 37 stat keys, level 0-2) only if higher
    // than the stored one, and a boss unlock (one of the 8 boss identifiers). Anything else is
    // refused and logged. Each flushes.
    bool CloudSaveArmy(const std::string& columnName, int level);
    bool CloudSaveUnlockEpic(const std::string& name);

    // Authoring a level's red army (CreateLevels): a ground point from the touch cast.
    void PlaceLevelArmy(Vector3 groundPoint);
    bool CanPlaceLevelArmy(Army tempArmy, float xPos, float zPos, int tempStatsLvL);
    // `hit`: the unit object the touch hit, or null for a miss.
    void RemoveLevelArmy(const GameObject* hit);
    bool RemoveLevelArmyList(const std::string& tempName);
    // Writes the authored army as a `red` list to `file`, atomically; false with `error` set.
    bool CreateLevel(const std::string& file, std::string& error) const;
    // True when the placement box of `unit` overlaps the box of no other unit on the field.
    bool IsPlacementFree(const BotInfo& unit) const;

private:
    PreferenceStore* Store() const;
    void ShowLevelArmy(const LevelValues* level, bool preview);
    bool bonusGold_ = false, bonusArmy_ = false;

    BotInfo* FirstAvailableArmyValue(Army army);
    BotInfo* NewCopy(Army army);
    void MakeParents(bool bosses);
    void InstantiatePools(bool bosses, int copies);

    std::array<std::vector<std::unique_ptr<BotInfo>>, kTroopCount> pools_;
    std::array<Ref<GameObject>, kTroopCount> parents_;
};

}  // namespace rf
