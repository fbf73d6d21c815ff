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
#include <memory>
#include <string>
#include <vector>

#include "army/TroopInfoTexts.h"
#include "core/Army.h"
#include "core/BattleResult.h"
#include "core/GameMode.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/BotRegistry.h"

namespace rf {

class ArmyInspector;
class BotInfo;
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
    std::vector<BotInfo*> PlayerBotValues, EnemyBotValues, PlaceLevelArmyValues, LevelArmyValues, ArmyUsedValues;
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

private:
    BotInfo* FirstAvailableArmyValue(Army army);
    BotInfo* NewCopy(Army army);
    void MakeParents(bool bosses);
    void InstantiatePools(bool bosses, int copies);

    std::array<std::vector<std::unique_ptr<BotInfo>>, kTroopCount> pools_;
    std::array<Ref<GameObject>, kTroopCount> parents_;
};

}  // namespace rf
