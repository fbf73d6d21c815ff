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
#include <optional>
#include <string>
#include <vector>

#include "army/LevelDesignValues.h"
#include "army/LevelValues.h"
#include "army/TroopInfoTexts.h"
#include "core/Army.h"
#include "core/ArmyUsed.h"
#include "core/BattleResult.h"
#include "core/Bounds.h"
#include "core/GameMode.h"
#include "core/LevelDesign.h"
#include "core/PlaceAction.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "progress/UpgradePanel.h"
#include "units/BotRegistry.h"

namespace rf {

class ArmyInspector;
class Audio_Manager;
class BotInfo;
class Prefs_Players;
class PreferenceStore;
class GameController;
class Image;
class InfoPanel_Manager;
class TopPanel_Manager;
class GameObject;
class Roster;
class Toggle;
class WorldLook;
class Transform;
class TroopMaterialManager;
class TouchPanel_SetupArmy;
class ScreenController;
struct Ray;

// What removing a unit from a placement list found: its type, its price and its record, or
// (None, 0, none) when no unit had that name.
struct RemoveValues {
    Army armyValue = Army::None;
    int32_t price = 0;
    BotInfo* botInfo = nullptr;
};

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
    std::vector<BotInfo*> PlayerBotValues, EnemyBotValues, PlaceLevelArmyValues;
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
    // Makes the copies of one type (`troopsNumber`, or `bossesNumber` of a boss) while the main
    // scene loads, a type per loading step; Start then wakes them in pool order instead of making
    // them, so the pools are the same as when Start makes every copy.
    void PrepareCopies(Army army);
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
    // The battle start: both placement quads hidden and every level badge closed.
    void HideSetUpMarks();
    // Takes a unit of `army` off its pool, dresses it for its side and level, stands it at
    // (x, 0, z) facing its side's way, switches it on and appends it to its side's list.
    BotInfo* PlaceUnit(Army army, int level, bool player, float x, float z, bool badge);

    // Battle start.
    void ResetBotList();
    void SpawnPlayerArmy();
    void SpawnEnemyArmy();
    void FinalizeBotList();
    const std::string& ReturnSpriteLvL(int level) const;

    // ---- placement ------------------------------------------------------------------------------
    // Touches on the battlefield place units of the selected type or remove the unit touched,
    // within the budgets of the mode: gold and troops in the campaign modes, a troop limit per
    // side in Custom, one for the player in the tutorial. Screen points are pixels with the origin
    // at the bottom left; they become rays from the main camera cast at most 500 units. The field
    // splits at x = 0: x < 0 is blue (facing +x), any other x red (facing -x). A placement needs a
    // point strictly inside the battle bounds on an open placement quad, a free spot (no body on
    // `blockMask` in the unit's box, and its placement box overlapping no unit's on the field) and
    // the budget for one more unit.
    Ref<ScreenController> ui_Manager;
    Ref<Audio_Manager> audio_Manager;
    Ref<GameObject> PlayerQuad, EnemyQuad;       // the placement surfaces of the two halves
    Ref<TouchPanel_SetupArmy> touchPanel;        // groups obey its `blockPutArmy`
    int32_t customArmyNumber = 100;              // most units per side in Custom
    int32_t tutorialArmyNumber = 10;             // most blue units in the tutorial
    uint32_t groundArmyMask = 0;                 // layers of the placement quads
    uint32_t blockMask = 0;                      // layers that make a spot occupied
    uint32_t botMask = 0;                        // layers of unit bodies of both armies
    Ref<Toggle> AutoAction_Toggle;               // on: a gesture's first touch picks the action
    bool CreateLevels = false;                   // level authoring: touches edit a level's red army
    std::vector<ArmyUsed> ArmyUsedValues;        // the armies of the last battle, for a retry
    int32_t availableGold = 0;                   // gold left in a campaign level
    int32_t availableArmy = 0;                   // units the player may still place there
    int32_t maxGold = 0;                         // the level's gold budget with any bonus
    int32_t maxArmy = 0;                         // the level's troop allowance with any bonus
    PlaceAction action = PlaceAction::Place;

    // Entry point of a touch: `isFirst` once per gesture, then once per frame while the finger
    // stays down. Returns true if a unit was placed.
    bool AddRemoveArmy(Vector3 touchPos, bool isFirst);
    // Remove when the touch is on a unit, else Place.
    PlaceAction GetPlaceAction(Vector3 pos);
    void SetPlaceAction(PlaceAction tempAction) { action = tempAction; }
    PlaceAction ReturnPlaceAction() const { return action; }
    // Whether the automatic action is on (false without a toggle).
    bool AutoActionOn() const;
    // Places one unit of the selected type at the ground point under the touch.
    bool PlaceArmy(Vector3 pos);
    // Takes a pooled unit of the type, stands it at (x, 0, z) and returns it if the spot is free.
    BotInfo* CanPlaceArmy(Army tempArmy, float xPos, float zPos);
    // Budget check for one more unit on the side of `xPos`.
    bool CanAddArmy(float xPos) const;
    // The units the side of `xPos` may still take, as CanAddArmy counts them.
    int32_t TroopsLeft(float xPos) const;
    // Removes the unit under the touch.
    void RemoveArmy(Vector3 pos);
    RemoveValues RemovePlayerArmyList(const std::string& tempName);
    RemoveValues RemoveEnemyArmyList(const std::string& tempName);
    int32_t CountActiveArmyPlayer() const { return static_cast<int32_t>(PlayerBotValues.size()); }
    int32_t CountActiveArmyEnemy() const { return static_cast<int32_t>(EnemyBotValues.size()); }
    // Charges the campaign budget again for every blue unit on the field.
    void CalculatePlayerArmyValues();
    void SetAvailableGold(int32_t value) { availableGold += value; }
    void SetAvailableArmy(int32_t value) { availableArmy += value; }
    void SetPlayerQuad(bool state);
    void SetEnemyQuad(bool state);

    // Record of the last battle's armies.
    void AddArmyUsedValues(const BotInfo& tempBotInfo);
    // Stands every recorded unit again (no spot checks), charging the budget in the campaign
    // modes, then empties the record.
    void SpawnArmyUsedValues();
    void ResetArmyUsedValues() { ArmyUsedValues.clear(); }
    // Stands one recorded unit as SpawnArmyUsedValues does, without any charge (loading a battle
    // file places its units this way). None for a type without a pooled unit.
    BotInfo* PlaceArmyUsed(const ArmyUsed& used);

    // Groups: the endpoints are where the camera rays through the two screen points meet y = 0
    // (nothing happens if a ray misses). Each point is placed as a touch placement from the ground
    // test on; a point that fails is skipped. One AddTroop sound if anything was placed. Nothing
    // while the touch panel blocks placing. Each returns the number of units placed.
    // A line: `count` points evenly from the first endpoint to the second, or without a count
    // (count <= 0) a point every pitch metres.
    int PlaceLine(Vector2 from, Vector2 to, int count = 0);
    // A block: a grid of the pitch in rows parallel to x, from the first endpoint towards the
    // second, at most `count` units (all of the grid when count <= 0).
    int PlaceBlock(Vector2 from, Vector2 to, int count = 0);
    // Custom only: red is cleared, then each blue unit is placed red at (-x, z) at its level.
    int MirrorArmy();
    // Spacing of the selected type in groups: the larger side of its box plus 0.5 m.
    float GroupPitch();

    // Level authoring (with `CreateLevels`): a touch places a unit of the selected type on the
    // ground under it, or removes the authored unit under it.
    void PlaceLevelArmy(Vector3 pos);
    void RemoveLevelArmy(Vector3 pos);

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
    Prefs_Players* prefs_Players = nullptr;
    int32_t unlockEpicLevelsIndex = 0;       // campaign wins that open the epic levels
    std::vector<LevelValues> LevelsValues;   // the campaign, in order
    std::vector<LevelValues> EpicLevelsValues;
    LevelDesign CreateDesign = LevelDesign::None;
    float StatsLvLSlider = 0.0f;             // stat level given to authored units (truncated)
    // The budgets of the current set-up are placement's `availableGold`/`maxGold` and
    // `availableArmy`/`maxArmy`: a level sets both of a pair to its budget with its bonus.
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

    // After a level's budgets were set: the blue units on the field are charged again, and when
    // they cost more gold or troops than the new budgets hold they are taken off the field first,
    // so a level change never leaves more army than the level allows.
    void RechargePlayerArmy();


    // The set-up screen's sliding panels: both slide away when a placement is tried, and the
    // information panel slides in when a troop type is chosen.
    Ref<TopPanel_Manager> topPanel_Manager;
    Ref<InfoPanel_Manager> infoPanel_Manager;

    // Authoring a level's red army (CreateLevels) at a ground point.
    void PlaceLevelArmyAt(Vector3 groundPoint);
    bool CanPlaceLevelArmy(Army tempArmy, float xPos, float zPos, int tempStatsLvL);
    // `hit`: the unit object the touch hit, or null for a miss.
    void RemoveLevelArmyUnit(const GameObject* hit);
    bool RemoveLevelArmyList(const std::string& tempName);
    // Writes the authored army as a `red` list to `file`, atomically; false with `error` set.
    bool CreateLevel(const std::string& file, std::string& error) const;
    // True when the placement box of `unit` overlaps the box of no other unit on the field.
    bool IsPlacementFree(const BotInfo& unit) const;

    // ---- environments: the battlefield designs, their scenery, fog, sky and troop materials ------
    // Entries by the value of LevelDesign: 0 is the main menu's backdrop, 1 the forest ... 6 the
    // epic arena. The main scene loads the six designs' content scenes in the background at start
    // and places each loaded root under its entry's `levelDesignGO`; a battle world builds only
    // the design it is fought on, at once (LoadEnvironmentNow).
    std::vector<LevelDesignValues> LevelsDesignValues;
    LevelDesign customDesign = LevelDesign::Forest;       // the sandbox's design
    LevelDesign multiplayerDesign = LevelDesign::Forest;
    int32_t loadedEnvironments = 0;
    Ref<TroopMaterialManager> troopMaterialManager;
    LevelDesign shownDesign = LevelDesign::None;  // the design SetLevelDesign showed last (None: none)
    std::string levelDesignPicture;               // the set-up screen's design picture
    Ref<Image> levelDesign_Img;                   // shows `icon/design/<name>` of the design shown
    std::function<void()> onEnvironmentsLoaded;   // all six are in (the screen flow's SetCanvasLoading(false))

    void SetStateLevelDesigns(bool state);
    // Shows design `tempDesign`: every other switched off, its fog, sky, ground, light and troop
    // materials written to the world's look. A design without an entry shows nothing and leaves
    // the look as it was.
    void SetLevelDesign(LevelDesign tempDesign);
    void SetLevelDesignCustom() { SetLevelDesign(customDesign); }
    void SetLevelDesignMultiplayer() { SetLevelDesign(multiplayerDesign); }
    void SetLevelDesignCreate() { SetLevelDesign(CreateDesign); }
    // The next sandbox design: Forest, Icy, Island, Volcano, AncientGreece, Epic, Forest ...; any
    // other value stays.
    void ChangeLevelDesignCustom();
    void ChangeLevelDesignMultiplayer(LevelDesign tempDesign) { multiplayerDesign = tempDesign; }
    // Starts the six background loads: Icy, Island, Volcano, AncientGreece, Epic, Forest.
    void LoadEnvironments();
    void LoadForestAdditive();
    void LoadIcyAdditive();
    void LoadIslandAdditive();
    void LoadVolcanoAdditive();
    void LoadAncientGreeceAdditive();
    void LoadEpicAdditive();
    // Counts a finished load; the sixth reports completion.
    void CheckIfAllEnvironmentsLoaded();
    // A battle world's field: builds the content scene of `design` now (no frame passes), places
    // its root and shows it. False (one log line) when the scene or its root is missing.
    bool LoadEnvironmentNow(LevelDesign design);

private:
    PreferenceStore* Store() const;
    LevelDesignValues* DesignEntry(LevelDesign design);
    Routine LoadEnvironmentAdditive(LevelDesign design);
    // Finds the loaded root of `design` and places it under its entry; false (one log line) when
    // the scene has none.
    bool PlaceEnvironmentRoot(LevelDesign design);
    void WriteProps(WorldLook& look, const GameObject* root) const;
    void ShowLevelArmy(const LevelValues* level, bool preview);
    bool bonusGold_ = false, bonusArmy_ = false;

    // ---- placement ----
    // Placement of a unit of `army` from the ground test on, for a ray towards the ground;
    // `level` overrides the troop's stored level. Returns the unit placed, or none.
    BotInfo* PlaceOnGround(const Ray& ray, Army army, int32_t price, std::optional<int32_t> level = std::nullopt);
    // The unit hit by a ray from the main camera through a screen point on `botMask`, or null.
    GameObject* BotUnder(Vector3 screenPos, Vector3* hitPoint = nullptr);
    bool CameraRay(Vector3 screenPos, Ray& ray) const;
    bool GroupsBlocked() const;
    // Where the camera ray through a screen point meets y = 0; false when it misses.
    bool GroundPoint(Vector2 screen, Vector3& point) const;
    int PlaceGroupPoint(float x, float z, int placed);
    void EndGroup(int placed);
    bool SpotOverlapsUnit(const BotInfo& info, float x, float z);
    // The battle file check's box, with each troop's marker looked up once.
    Bounds UnitPlacementBox(const ArmyInspector* troop, float x, float z);
    std::array<const Transform*, kTroopCount> boxMarkers_{};
    std::array<bool, kTroopCount> boxMarkerKnown_{};
    void ForgetFixedLevel(const BotInfo* info);
    std::vector<const BotInfo*> fixedLevel_;  // units on the field whose level a record fixes

    // ---- pools ----
    BotInfo* FirstAvailableArmyValue(Army army);
    BotInfo* NewCopy(Army army);
    void MakePoolRoots();
    void MakeParents(bool bosses);
    void InstantiatePools(bool bosses, int copies);

    std::array<std::vector<std::unique_ptr<BotInfo>>, kTroopCount> pools_;
    std::array<Ref<GameObject>, kTroopCount> parents_;
    std::array<std::vector<Ref<GameObject>>, kTroopCount> prepared_;  // made while loading, not woken yet
};

}  // namespace rf
