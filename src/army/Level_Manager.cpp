/*
 * Keeps a pool of unit copies per army type and brings units from there onto the field. Start
 * fills the pools; PlaceUnit takes a copy that is switched off, sets it up and enters it in the
 * player or enemy list; the Spawn methods move those lists into `bots`, which FinalizeBotList
 * gives to the game controller. A copy is free while its object is switched off, with no other
 * mark of use, so code that toggles a unit also decides whether it can be handed out again. The
 * placement lists hold plain pointers to records the pools own.
 */
#include "army/Level_Manager.h"

#include <algorithm>

#include "army/ArmyInspector.h"
#include "army/Roster.h"
#include "battle/GameController.h"
#include "platform/PreferenceStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "screens/InfoPanel_Manager.h"
#include "units/BotInfo.h"
#include "units/BotInfoSetUp.h"

namespace rf {

Level_Manager::Level_Manager() = default;
// A copied manager starts with empty pools and lists: units belong to exactly one manager.
Level_Manager::Level_Manager(const Level_Manager& o)
    : Behaviour(o), isPlayer(o.isPlayer), IsProfile(o.IsProfile), IsBalance(o.IsBalance), roster(o.roster), gc(o.gc),
      troopsNumber(o.troopsNumber), bossesNumber(o.bossesNumber), SpritesLvL(o.SpritesLvL), armyCount(o.armyCount),
      profileStatsLvL(o.profileStatsLvL), Troops(o.Troops), xPosBalance(o.xPosBalance), PlayerBalance(o.PlayerBalance),
      EnemyBalance(o.EnemyBalance), zTopBalance(o.zTopBalance), zPosBalance(o.zPosBalance), xOffsetBalance(o.xOffsetBalance),
      zOffsetBalance(o.zOffsetBalance), ui_Manager(o.ui_Manager), audio_Manager(o.audio_Manager), PlayerQuad(o.PlayerQuad),
      EnemyQuad(o.EnemyQuad), touchPanel(o.touchPanel), customArmyNumber(o.customArmyNumber),
      tutorialArmyNumber(o.tutorialArmyNumber), groundArmyMask(o.groundArmyMask), blockMask(o.blockMask), botMask(o.botMask),
      AutoAction_Toggle(o.AutoAction_Toggle), CreateLevels(o.CreateLevels) {}
Level_Manager::~Level_Manager() = default;

void Level_Manager::Start() {
    gameMode = GameMode::None;
    placeTimer = 0.05f;
    // Set before MakePoolRoots, which makes the boss root on this flag.
    isMainScene = world().activeSceneName() == "MainScene";
    MakePoolRoots();
    PlayerBotValues.clear();
    EnemyBotValues.clear();
    PlaceLevelArmyValues.clear();
    LevelArmyValues.clear();
    ArmyUsedValues.clear();
    // The index of the last level, or 0 for an empty list: ten levels give 9.
    lastPlayedLevelIndex = std::max(0, static_cast<int32_t>(LevelsValues.size()) - 1);
    lastPlayedEpicLevelIndex = std::max(0, static_cast<int32_t>(EpicLevelsValues.size()) - 1);
    if (isMainScene) InitTroopsSaveStats();
    if (isMainScene) InitUpgradePanelsValues();
    InitValues();
    InstantiateArmyTroops();
    if (isMainScene) InstantiateArmyBosses();
    if (isMainScene) {
        // Runs after the pools are filled; the callback may be unset.
        if (onEnvironments) onEnvironments();
    } else {
        gameMode = GameMode::Tutorial;
        PlaceTutorialArmy();
    }
}

// ---- roster side -------------------------------------------------------------------------------

ArmyInspector* Level_Manager::Inspector(Army army) const { return roster ? roster->Find(army) : nullptr; }

void Level_Manager::InitTroopsSaveStats() {
    if (!roster) return;
    // The first entry's store serves the check for the whole roster, so the roster needs at least
    // one entry here.
    PreferenceStore* store = roster->Entries()[0].GetPreferenceStore();
    const auto missing = [&](const ArmyInspector& e) {
        return store && !store->HasKey(std::string(ArmyName(e.army)) + (IsBoss(e.army) ? "Boss" : ""));
    };
    bool created = false;
    for (ArmyInspector& e : roster->Entries())
        if (!IsBoss(e.army)) {
            // The key is looked up before the init call, because afterwards a key just created
            // could not be told from an old one.
            created |= missing(e);
            e.InitTroopSaveStats();
        }
    for (ArmyInspector& e : roster->Entries())
        if (IsBoss(e.army)) {
            created |= missing(e);
            e.InitTroopSaveStatsBoss();
        }
    // `created` can be true only when there is a store, since `missing` gives false without one;
    // hence no null test.
    if (created) store->Flush();  // new keys reach the disk at once
}

// Selects Man at the start. If the roster lacks him, the selection fields keep their values.
void Level_Manager::InitValues() {
    if (ArmyInspector* man = Inspector(Army::Man)) {
        armyValue = Army::Man;
        priceValue = man->price;
        SetTroopValues(*man);
    }
}

void Level_Manager::SetValuesArmyInspector(ArmyInspector& inspector) {
    armyValue = inspector.army;
    priceValue = inspector.price;
    // The texts are made before the panel is looked up, so the selection changes even without a
    // panel and ShowTroop gets the new troop.
    SetTroopValues(inspector);
    if (InfoPanel_Manager* panel = infoPanel_Manager.Get()) {
        panel->ShowTroop(troopInfo);
        panel->InfoPanelOpen();
    }
}

void Level_Manager::SetTroopValues(const ArmyInspector& troop) { troopInfo = MakeTroopInfoTexts(troop); }

// For an unknown boss the previous texts stay in troopBossInfo and the result is false.
bool Level_Manager::SetTroopBossValues(const std::string& bossId) {
    if (!roster) return false;
    auto texts = MakeTroopBossTexts(*roster, bossId);
    if (!texts) return false;
    troopBossInfo = *texts;
    return true;
}

// ---- pools ----------------------------------------------------------------------------------------

void Level_Manager::MakePoolRoots() {
    // PrepareCopies may have made the roots before Start runs, so an existing one is kept; a
    // second root would split the copies between two parents.
    if (!Troops_Parent) Troops_Parent = &world().CreateObject("Troops Parent");
    if (isMainScene && !Bosses_Parent) Bosses_Parent = &world().CreateObject("Bosses Parent");
}

void Level_Manager::MakeParents(bool bosses) {
    for (Army a : kAllArmies) {
        // Skips types of the other kind and types that already have a parent, which lets
        // PrepareCopies and InstantiatePools both call this.
        if (IsBoss(a) != bosses || parents_[static_cast<size_t>(ArmyIndex(a))]) continue;
        GameObject& p = world().CreateObject(std::string(RosterFieldName(a)) + "_Parent",
                                             bosses ? (Bosses_Parent ? &Bosses_Parent->transform() : nullptr)
                                                    : (Troops_Parent ? &Troops_Parent->transform() : nullptr));
        parents_[static_cast<size_t>(ArmyIndex(a))] = &p;
    }
}

// Adds one copy when a pool has no free one, so troopsNumber and bossesNumber are starting sizes
// and not limits. Gives null for a type without a roster entry or template.
BotInfo* Level_Manager::NewCopy(Army army) {
    ArmyInspector* inspector = Inspector(army);
    if (!inspector || !inspector->GO) return nullptr;
    const size_t i = static_cast<size_t>(ArmyIndex(army));
    GameObject* parentObject = parents_[i].Get();
    GameObject& copy = world().Instantiate(*inspector->GO, parentObject ? &parentObject->transform() : nullptr);
    // The pool size before the addition continues the numbering: after copies 0 to 9 the next is
    // 10. This name is also the one passed to bots.Add.
    copy.SetName(inspector->GO->name() + " " + std::to_string(pools_[i].size()));
    copy.SetActive(false);
    // The record lives behind a unique_ptr, so it stays in place when the vector grows and
    // pointers in the placement lists remain valid.
    return pools_[i].emplace_back(std::make_unique<BotInfo>(copy, inspector, SetBotSendID())).get();
}

void Level_Manager::InstantiatePools(bool bosses, int copies) {
    MakeParents(bosses);
    // The copy number is the outer loop: two types A and B with two copies get their records in
    // the order A0, B0, A1, B1.
    for (int j = 0; j < copies; ++j) {
        // Copies of all types first, then their records, so ids follow the roster order.
        std::vector<std::pair<Army, GameObject*>> made;
        for (Army a : kAllArmies) {
            if (IsBoss(a) != bosses) continue;
            ArmyInspector* inspector = Inspector(a);
            if (!inspector || !inspector->GO) continue;  // a type without a template has an empty pool
            const size_t i = static_cast<size_t>(ArmyIndex(a));
            // Fewer copies than needed may be prepared: with 4 of 10, rounds 0 to 3 take those and
            // rounds 4 to 9 make new ones. A prepared copy that no longer exists is also replaced
            // by a new one.
            if (GameObject* early = j < static_cast<int>(prepared_[i].size()) ? prepared_[i][static_cast<size_t>(j)].Get() : nullptr) {
                // Made while the scene loaded: switched on and off once, as a copy made now is,
                // so its components wake here.
                early->SetActive(true);
                early->SetActive(false);
                made.emplace_back(a, early);
                continue;
            }
            GameObject& copy = world().Instantiate(*inspector->GO, parents_[i] ? &parents_[i]->transform() : nullptr);
            copy.SetName(inspector->GO->name() + " " + std::to_string(j));
            copy.SetActive(false);
            made.emplace_back(a, &copy);
        }
        for (auto& [a, copy] : made)
            pools_[static_cast<size_t>(ArmyIndex(a))].push_back(std::make_unique<BotInfo>(*copy, Inspector(a), SetBotSendID()));
    }
    // Forgets the prepared copies of this kind; otherwise a later call would put the same objects
    // into the pools again.
    for (Army a : kAllArmies)
        if (IsBoss(a) == bosses) prepared_[static_cast<size_t>(ArmyIndex(a))].clear();
}

void Level_Manager::PrepareCopies(Army army) {
    ArmyInspector* inspector = Inspector(army);
    if (!inspector || !inspector->GO) return;
    // MakePoolRoots needs the flag for the boss root; Start sets it again from the scene name.
    isMainScene = true;  // only the main scene loads its pools in steps
    MakePoolRoots();
    MakeParents(IsBoss(army));
    const size_t i = static_cast<size_t>(ArmyIndex(army));
    const int copies = IsBoss(army) ? bossesNumber : troopsNumber;
    // Starts at the number already prepared, so a repeated call for the same type adds nothing.
    for (int j = static_cast<int>(prepared_[i].size()); j < copies; ++j) {
        GameObject& copy = world().Instantiate(*inspector->GO, parents_[i] ? &parents_[i]->transform() : nullptr);
        copy.SetName(inspector->GO->name() + " " + std::to_string(j));
        copy.SetActive(false);
        prepared_[i].emplace_back(&copy);
    }
}

// The badges are reached through the placement lists, so this has to run before the Spawn methods
// empty the player and enemy lists.
void Level_Manager::HideSetUpMarks() {
    SetPlayerQuad(false);
    SetEnemyQuad(false);
    ClosePlayerSpritesLvL();
    CloseEnemySpritesLvL();
    CloseLevelSpritesLvL();
}

void Level_Manager::InstantiateArmyTroops() { InstantiatePools(false, troopsNumber); }
void Level_Manager::InstantiateArmyBosses() { InstantiatePools(true, bossesNumber); }

BotInfo* Level_Manager::FirstAvailableArmyValue(Army army) {
    const size_t i = static_cast<size_t>(ArmyIndex(army));
    for (auto& info : pools_[i]) {
        GameObject* go = info->unitObject.Get();
        // The unit must be switched off itself; one that is inactive merely because a parent is
        // off still counts as taken. A record whose object is gone is passed over.
        if (go && !go->activeInHierarchy() && !go->activeSelf()) return info.get();
    }
    return NewCopy(army);
}

BotInfo* Level_Manager::ReturnBotInfo(Army army) {
    // Tested before ArmyIndex turns the value into a position in pools_.
    if (!IsTroop(army)) return nullptr;
    return FirstAvailableArmyValue(army);
}

const std::vector<std::unique_ptr<BotInfo>>& Level_Manager::Pool(Army army) const {
    // The result is a reference, so a value without a pool needs an empty list that outlives the
    // call.
    static const std::vector<std::unique_ptr<BotInfo>> none;
    return IsTroop(army) ? pools_[static_cast<size_t>(ArmyIndex(army))] : none;
}

// ---- placement lists ------------------------------------------------------------------------------

namespace {
// Switching the object off is what returns a unit to its pool. Clearing the list alone would leave
// the unit standing and taken.
void TakeOff(std::vector<BotInfo*>& list) {
    for (BotInfo* info : list)
        if (GameObject* go = info->unitObject.Get()) go->SetActive(false);
    list.clear();
}
// Closes the level badges but leaves the units active and the list as it is.
void CloseBadges(std::vector<BotInfo*>& list) {
    for (BotInfo* info : list)
        if (BotInfoSetUp* looks = info->botInfoUpgrades.Get()) looks->CloseSpriteLvL();
}
}  // namespace

void Level_Manager::ResetPlayerArmy() { TakeOff(PlayerBotValues); }
void Level_Manager::ResetEnemyArmy() { TakeOff(EnemyBotValues); }
void Level_Manager::ResetLevelsArmy() { TakeOff(PlaceLevelArmyValues); }
void Level_Manager::ClosePlayerSpritesLvL() { CloseBadges(PlayerBotValues); }
void Level_Manager::CloseEnemySpritesLvL() { CloseBadges(EnemyBotValues); }
void Level_Manager::CloseLevelSpritesLvL() { CloseBadges(PlaceLevelArmyValues); }

const std::string& Level_Manager::ReturnSpriteLvL(int level) const {
    static const std::string none;
    // A level outside the list gives an empty name, so PlaceUnit can pass levels on unchecked.
    return level >= 0 && static_cast<size_t>(level) < SpritesLvL.size() ? SpritesLvL[static_cast<size_t>(level)] : none;
}

// Places one unit and enters it in its side's list; null if no copy can be had. Position, level
// and side are set while the object is still off, so it becomes active fully set up. Until then it
// still counts as free, and another request for the same type would get the same copy.
BotInfo* Level_Manager::PlaceUnit(Army army, int level, bool player, float x, float z, bool badge) {
    BotInfo* info = ReturnBotInfo(army);
    if (!info) return nullptr;
    GameObject* go = info->unitObject.Get();
    // The two sides are turned half a circle apart, 90 and 270 degrees, so they look in opposite
    // directions.
    go->transform().SetPositionAndRotation({x, 0.0f, z}, Quaternion::Euler(0.0f, player ? 90.0f : 270.0f, 0.0f));
    info->statsLvL = level;
    info->SetUp(player);
    if (badge)
        if (BotInfoSetUp* looks = info->botInfoUpgrades.Get()) looks->SetSpriteLvL(ReturnSpriteLvL(level), player);
    go->SetActive(true);
    ForgetFixedLevel(info);
    (player ? PlayerBotValues : EnemyBotValues).push_back(info);
    return info;
}

// ---- battle start ---------------------------------------------------------------------------------

void Level_Manager::ResetBotList() { bots.Clear(); }

// Emptying the list passes the units on to `bots` without switching them off, so a later
// ResetPlayerArmy no longer reaches them.
void Level_Manager::SpawnPlayerArmy() {
    for (BotInfo* info : PlayerBotValues) {
        bots.Add(info->unitObject->name(), info);
        if (gameMode == GameMode::Levels || gameMode == GameMode::EpicLevels || gameMode == GameMode::Custom)
            AddArmyUsedValues(*info);
    }
    PlayerBotValues.clear();
}

void Level_Manager::SpawnEnemyArmy() {
    for (BotInfo* info : EnemyBotValues) {
        bots.Add(info->unitObject->name(), info);
        // The enemy's units are recorded in Custom alone, while the player's are recorded in
        // Levels and EpicLevels too.
        if (gameMode == GameMode::Custom) AddArmyUsedValues(*info);
    }
    EnemyBotValues.clear();
}

void Level_Manager::FinalizeBotList() {
    if (gc) gc->SetupLevel(bots);
}

// ---- developer test battles -----------------------------------------------------------------------

Army Level_Manager::SetRandomArmy() {
    if (Troops.empty()) return Army::None;
    // The number is used directly as an index, which relies on Range leaving out its upper bound.
    return Troops[static_cast<size_t>(world().random().Range(0, static_cast<int32_t>(Troops.size())))];
}

void Level_Manager::ProfileArmy() {
    // Taking the old units off first frees their copies, so the new armies can reuse them before
    // the pools have to grow.
    ResetLevelsArmy();
    ResetPlayerArmy();
    ResetEnemyArmy();
    float a = 3.0f, b = 30.0f;
    for (int i = 0; i < armyCount; ++i) {
        PlaceUnit(SetRandomArmy(), profileStatsLvL, true, -a, b, false);
        PlaceUnit(SetRandomArmy(), profileStatsLvL, false, a, b, true);
        // Rows run from z 30 down to -30 in steps of 5, so a column takes 13 pairs; the 14th
        // stands at z 30 again, with `a` raised from 3 to 8.
        if (b - 5.0f < -30.0f) {
            b = 30.0f;
            a += 5.0f;
        } else {
            b -= 5.0f;
        }
    }
    // Has to come before both Spawn calls, which add to `bots`; after them it would throw away the
    // new armies.
    ResetBotList();
    SpawnPlayerArmy();
    SpawnEnemyArmy();
    FinalizeBotList();
    if (gc) gc->Begin();
}

void Level_Manager::SpawnPlayerArmyBalance() {
    zPosBalance = zTopBalance;
    for (const ArmyBalance& e : PlayerBalance) {
        PlaceUnit(e.army, e.statsLvL, true, -xPosBalance, zPosBalance, true);
        zPosBalance -= zOffsetBalance;
        // Tested after the step down, so a row at exactly -zTopBalance is still used: a top of 10
        // and an offset of 5 give rows 10, 5, 0, -5 and -10.
        if (zPosBalance < -zTopBalance) {
            zPosBalance = zTopBalance;
            xPosBalance += xOffsetBalance;
        }
    }
}

void Level_Manager::SpawnEnemyArmyBalance() {
    zPosBalance = zTopBalance;
    for (const ArmyBalance& e : EnemyBalance) {
        PlaceUnit(e.army, e.statsLvL, false, xPosBalance, zPosBalance, true);
        zPosBalance -= zOffsetBalance;
        if (zPosBalance < -zTopBalance) {
            zPosBalance = zTopBalance;
            xPosBalance += xOffsetBalance;
        }
    }
}

// Runs the same sequence as ProfileArmy, but with the units and levels listed in PlayerBalance and
// EnemyBalance. Begin comes last, once FinalizeBotList has given the controller the filled list.
void Level_Manager::SpawnBalance() {
    ResetLevelsArmy();
    ResetPlayerArmy();
    ResetEnemyArmy();
    SpawnPlayerArmyBalance();
    SpawnEnemyArmyBalance();
    ResetBotList();
    SpawnPlayerArmy();
    SpawnEnemyArmy();
    FinalizeBotList();
    if (gc) gc->Begin();
}

}  // namespace rf
