// Level_Manager: the campaign and the epic levels (choice, unlocks, budgets, previews and
// spawns), the upgrade panels, boss unlocks, restored-progress merges and level authoring.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "army/Roster.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "progress/PrefsKeys.h"
#include "progress/Prefs_Players.h"
#include "progress/Prefs_Saves.h"
#include "screens/ScreenController.h"
#include "units/BotInfo.h"
#include "units/BotInfoSetUp.h"

namespace rf {

// Turns the stored counts of won levels into the level on offer and sets that level up. A set-up
// runs in a fixed order: choose the index, fill the budgets, replace the red preview, then charge
// the blue units again. Previews and battle spawns share one routine and differ only in badges and
// in the list that receives the units. The upgrade and boss parts read and merge saved progress in
// the same preference store. The authoring part builds a red army by touch in a list of its own
// and writes it out as JSON.
PreferenceStore* Level_Manager::Store() const { return world().preferences(); }

// ---- level choice and unlocks ---------------------------------------------------------------------

namespace {
// Signed on purpose: for an empty list `Count(list) - 1` is -1, so the index comparisons below
// fail cleanly instead of wrapping to a huge number.
int32_t Count(const std::vector<LevelValues>& list) { return static_cast<int32_t>(list.size()); }
// Every level won offers the last played one; otherwise the first not yet won (a count is never
// negative when read, so it is a valid index here).
int32_t TargetIndex(int32_t completed, int32_t levels, int32_t lastPlayed) {
    // Also keeps the clamp below from getting an upper bound of -1. Index 0 of an empty list then
    // reads as no level in CurrentLevel.
    if (levels <= 0) return 0;
    // The stored count may exceed the list: with 30 levels, 32 wins and a last played index of 40,
    // the result is 29.
    if (completed >= levels) return std::clamp(lastPlayed, 0, levels - 1);
    return completed;
}
}  // namespace

// Without a store the count is 0, so the first level is offered.
int32_t Level_Manager::CountCompletedLevels() const { return Store() ? Prefs_Saves::LoadLevelsCompleted(*Store()) : 0; }
int32_t Level_Manager::CountCompletedEpicLevels() const { return Store() ? Prefs_Saves::LoadEpicLevelsCompleted(*Store()) : 0; }
bool Level_Manager::GameIsCompleted() const { return CountCompletedLevels() >= Count(LevelsValues); }
bool Level_Manager::GameIsCompletedEpic() const { return CountCompletedEpicLevels() >= Count(EpicLevelsValues); }

// Moves only the index; budgets and preview follow when GetAvailableValues runs.
void Level_Manager::SetTargetLevel() { levelIndex = TargetIndex(CountCompletedLevels(), Count(LevelsValues), lastPlayedLevelIndex); }
void Level_Manager::SetTargetEpicLevel() {
    epicLevelIndex = TargetIndex(CountCompletedEpicLevels(), Count(EpicLevelsValues), lastPlayedEpicLevelIndex);
}

// Browsing stops at the last level but does not look at locks, so the index may rest on a level
// that CanStartLevel refuses.
void Level_Manager::NextLevel() {
    if (levelIndex < Count(LevelsValues) - 1) ++levelIndex;
}
void Level_Manager::PreviousLevel() { levelIndex = std::max(0, levelIndex - 1); }
void Level_Manager::NextEpicLevel() {
    if (epicLevelIndex < Count(EpicLevelsValues) - 1) ++epicLevelIndex;
}
void Level_Manager::PreviousEpicLevel() { epicLevelIndex = std::max(0, epicLevelIndex - 1); }

// Three wins open indices 0 to 3: the levels already won and the first one not yet won.
bool Level_Manager::CanStartLevel(int index) const { return index >= 0 && index < Count(LevelsValues) && CountCompletedLevels() >= index; }
// Two conditions meet here: enough campaign wins to open the epic levels at all, and enough epic
// wins to reach this one.
bool Level_Manager::CanStartEpicLevel(int index) const {
    return EpicLevelsOpen() && index >= 0 && index < Count(EpicLevelsValues) && CountCompletedEpicLevels() >= index;
}
bool Level_Manager::EpicLevelsOpen() const { return CountCompletedLevels() >= unlockEpicLevelsIndex; }

// Depends on the count as stored now. Once a win has raised it the same index gives false, so ask
// before storing the win.
bool Level_Manager::IsFirstEpicWin(int index) const {
    return index >= 0 && index < Count(EpicLevelsValues) && EpicLevelsValues[static_cast<size_t>(index)].isBossLevel &&
           index == CountCompletedEpicLevels();
}

// The pointer leads into `LevelsValues` and holds only until that vector changes; an index outside
// the list gives null.
const LevelValues* Level_Manager::CurrentLevel() const {
    return levelIndex >= 0 && levelIndex < Count(LevelsValues) ? &LevelsValues[static_cast<size_t>(levelIndex)] : nullptr;
}
const LevelValues* Level_Manager::CurrentEpicLevel() const {
    return epicLevelIndex >= 0 && epicLevelIndex < Count(EpicLevelsValues) ? &EpicLevelsValues[static_cast<size_t>(epicLevelIndex)]
                                                                            : nullptr;
}

// ---- budgets ----------------------------------------------------------------------------------------

namespace {
// The bonus flags and the game mode are read here, so they must be set before the level is
// refreshed.
void SetBudgets(Level_Manager& lm, const LevelValues& l) {
    lm.availableGold = l.AvailableGold(lm.GetBonusGold(), lm.gameMode);
    lm.availableArmy = l.AvailableArmy(lm.GetBonusArmy(), lm.gameMode);
    lm.bonusGoldValue = l.BonusGoldValue();
    lm.bonusArmyValue = l.BonusArmyValue();
    // Copied before any unit is charged, so the maximum keeps the full budget while the available
    // values go down.
    lm.maxGold = lm.availableGold;
    lm.maxArmy = lm.availableArmy;
}
}  // namespace

// With no current level the budgets keep their previous values and no preview is placed.
void Level_Manager::GetAvailableValues() {
    if (const LevelValues* l = CurrentLevel()) SetBudgets(*this, *l);
    ResetLevelsArmy();
    PlaceLevelsArmy();
    // Needs the full budgets set above, since it charges the units already standing against them.
    RechargePlayerArmy();
    if (ui_Manager) ui_Manager->CheckCanOpenLockPanel();
}

void Level_Manager::GetAvailableValuesEpic() {
    if (const LevelValues* l = CurrentEpicLevel()) SetBudgets(*this, *l);
    ResetLevelsArmy();
    PlaceEpicLevelsArmy();
    RechargePlayerArmy();
    if (ui_Manager) ui_Manager->CheckCanOpenLockPanel();
}

// The argument is stored as the number of won levels, then read back to choose the index. Storing
// 5 in a campaign of ten offers index 5, the sixth level.
void Level_Manager::RefreshLevelsCompleted(int tempTargetIndex) {
    if (PreferenceStore* s = Store()) Prefs_Saves::SaveLevelsCompleted(*s, tempTargetIndex);
    SetTargetLevel();
    GetAvailableValues();
}

void Level_Manager::RefreshEpicLevelsCompleted(int tempTargetIndex) {
    if (PreferenceStore* s = Store()) Prefs_Saves::SaveEpicLevelsCompleted(*s, tempTargetIndex);
    SetTargetEpicLevel();
    GetAvailableValuesEpic();
}

void Level_Manager::SetLevelsNames() {
    for (size_t i = 0; i < LevelsValues.size(); ++i)
        LevelsValues[i].levelSetUp.name = LevelName(false, i, LevelsValues[i].isBossLevel);
}

// The boss argument is fixed to true here, so an entry's own `isBossLevel` plays no part in its
// name.
void Level_Manager::SetEpicLevelsNames() {
    for (size_t i = 0; i < EpicLevelsValues.size(); ++i) EpicLevelsValues[i].levelSetUp.name = LevelName(true, i, true);
}

// ---- previews and spawns ------------------------------------------------------------------------------

// A preview stands the level's units with their badges in PlaceLevelArmyValues; a spawn stands
// them without badges in the battle registry. A type with no unit copy is skipped (the level
// file only names roster types, so this is a type without a template).
void Level_Manager::ShowLevelArmy(const LevelValues* level, bool preview) {
    if (!level) return;
    for (const LevelsArmyValues& e : level->levelSetUp.ArmySetUp) {
        // The level's army is red, hence the false for the side; badges appear only in a preview.
        BotInfo* u = PlaceUnit(e.armyValue, e.statsLvL, false, e.position.x, e.position.z, preview);
        if (!u) continue;
        EnemyBotValues.pop_back();  // PlaceUnit listed it as a placed red unit; it is the level's
        // A copy's name holds its type and pool index, so two units of one army do not share a key
        // in the registry.
        if (preview) PlaceLevelArmyValues.push_back(u);
        else bots.Add(u->unitObject->name(), u);
    }
}

void Level_Manager::PlaceLevelsArmy() { ShowLevelArmy(CurrentLevel(), true); }
void Level_Manager::PlaceEpicLevelsArmy() { ShowLevelArmy(CurrentEpicLevel(), true); }
// The tutorial borrows the first campaign level, whatever `levelIndex` is; an empty campaign
// places nothing.
void Level_Manager::PlaceTutorialArmy() { ShowLevelArmy(LevelsValues.empty() ? nullptr : &LevelsValues.front(), true); }
void Level_Manager::SpawnLevelsArmy() { ShowLevelArmy(CurrentLevel(), false); }
void Level_Manager::SpawnEpicLevelsArmy() { ShowLevelArmy(CurrentEpicLevel(), false); }
void Level_Manager::SpawnTutorialArmy() { ShowLevelArmy(LevelsValues.empty() ? nullptr : &LevelsValues.front(), false); }

// ---- upgrades and bosses ------------------------------------------------------------------------------

void Level_Manager::InitUpgradePanelsValues() {
    // Emptied first so that a second call does not double the panels.
    upgradePanels.clear();
    if (!roster) return;
    for (ArmyInspector& e : roster->Entries())
        if (!IsBoss(e.army)) upgradePanels.emplace_back().InitUpgradePanelValues(e);
}

void Level_Manager::RefreshUpgrades() {
    for (UpgradePanel& p : upgradePanels) p.SetUpgradeStatsTexts();
}

void Level_Manager::RefreshBosses() {
    PreferenceStore* s = Store();
    if (!s || !prefs_Players) return;
    // Entries are only ever switched to unlocked here; one without the stored mark is left as it
    // is.
    for (PlayersSetUp& e : prefs_Players->Players_SetUp)
        if (s->GetString(e.columnName) == "unlocked") e.ShowUnlocked();
}

bool Level_Manager::CloudSaveArmy(const std::string& columnName, int level) {
    PreferenceStore* s = Store();
    // Cuts the four letters of the suffix to get the troop's name. The length test keeps a bare
    // "Boss" from being cut to an empty name.
    const std::optional<Army> army = ParseArmy(columnName.size() > 4 && columnName.ends_with("Boss")
                                                   ? std::string_view(columnName).substr(0, columnName.size() - 4)
                                                   : std::string_view(columnName));
    // Regular troops keep their level under their own name, bosses under the name + "Boss".
    const bool statKey = army && *army != Army::None && (IsBoss(*army) == columnName.ends_with("Boss"));
    if (!s || !statKey || level < 0 || level > 2) {
        world().log().Write("CloudSaveArmy refused \"" + columnName + "\" = " + std::to_string(level));
        return false;
    }
    // A stored 1 gives way to 2 but stays for 1 or 0. A key that holds no integer yet is written
    // even for level 0, which the comparison alone would skip.
    if (level > s->GetInt(columnName, 0) || !prefs::HoldsInt(*s, columnName)) prefs::WriteInt(*s, columnName, level);
    // Means the entry was accepted, also when the stored level was already as high and nothing was
    // written.
    return true;
}

bool Level_Manager::CloudSaveUnlockEpic(const std::string& name) {
    PreferenceStore* s = Store();
    if (!s || !Prefs_Players::UnLockPlayer(*s, name)) {
        world().log().Write("CloudSaveUnlockEpic refused \"" + name + "\"");
        return false;
    }
    // Makes the restored unlock show at once.
    RefreshBosses();
    return true;
}

// ---- authoring ----------------------------------------------------------------------------------------

bool Level_Manager::IsPlacementFree(const BotInfo& unit) const {
    // The box sits on the unit's centre marker; without one, the object's own position stands in.
    const Transform* c = unit.boxCenter.Get();
    const Vector3 at = c ? c->position() : unit.unitObject->transform().position();
    const Bounds box{at, unit.boxSize};
    // Goes through the pools rather than the placement lists, so units of both sides, previews and
    // authored units all block a spot.
    for (const auto& pool : pools_)
        for (const auto& other : pool) {
            if (other.get() == &unit) continue;
            const GameObject* go = other->unitObject.Get();
            // Copies off the field still have a position, which must not block anything.
            if (!go || !go->activeSelf()) continue;
            const Transform* oc = other->boxCenter.Get();
            if (PlacementBoxesOverlap(box, {oc ? oc->position() : go->transform().position(), other->boxSize})) return false;
        }
    return true;
}

void Level_Manager::PlaceLevelArmyAt(Vector3 groundPoint) {
    // The slider's fraction is dropped, so 2.9 gives level 2.
    CanPlaceLevelArmy(armyValue, groundPoint.x, groundPoint.z, static_cast<int>(StatsLvLSlider));
}

bool Level_Manager::CanPlaceLevelArmy(Army tempArmy, float xPos, float zPos, int tempStatsLvL) {
    // Tested before rounding: -0.4 is refused although it would round to 0.
    if (xPos < 0.0f) return false;  // levels hold red units only
    // Nearest whole numbers, halves to the even neighbour (the default rounding mode).
    const float x = std::nearbyint(xPos), z = std::nearbyint(zPos);
    // Nothing is reserved yet: the copy counts as taken only once it is switched on, so the early
    // returns below need no clean-up.
    BotInfo* u = ReturnBotInfo(tempArmy);
    if (!u) return false;
    GameObject& go = *u->unitObject;
    // The unit must stand on the spot before the test, because IsPlacementFree reads its position
    // from the scene. A yaw of 270 degrees faces it towards -x.
    go.transform().SetPositionAndRotation({x, 0.0f, z}, Quaternion::Euler(0.0f, 270.0f, 0.0f));
    if (!IsPlacementFree(*u)) return false;
    u->statsLvL = tempStatsLvL;
    u->SetUp(false);
    if (BotInfoSetUp* looks = u->botInfoUpgrades.Get()) looks->SetSpriteLvL(ReturnSpriteLvL(tempStatsLvL), false);
    // From here on the copy blocks its spot and is no longer handed out by the pool.
    go.SetActive(true);
    LevelsArmyValues v;
    v.armyGO = &go;
    v.armyValue = tempArmy;
    // Stores the rounded position, so the cast to whole numbers in CreateLevel loses nothing.
    v.position = {x, 0.0f, z};
    v.statsLvL = tempStatsLvL;
    LevelArmyValues.push_back(v);
    if (audio_Manager) audio_Manager->AddTroop();
    return true;
}

void Level_Manager::RemoveLevelArmyUnit(const GameObject* hit) {
    // A touch that removes nothing answers with the failure sound, not the removal sound.
    const bool removed = hit && RemoveLevelArmyList(hit->name());
    if (audio_Manager) removed ? audio_Manager->RemoveTroop() : audio_Manager->FailAddTroop();
}

bool Level_Manager::RemoveLevelArmyList(const std::string& tempName) {
    for (auto it = LevelArmyValues.begin(); it != LevelArmyValues.end(); ++it) {
        GameObject* go = it->armyGO.Get();
        // An entry whose object no longer exists is passed over.
        if (!go || go->name() != tempName) continue;
        // Switching the object off is what returns the copy to its pool.
        go->SetActive(false);
        // Erasing invalidates the iterator, so the loop has to end here.
        LevelArmyValues.erase(it);
        return true;
    }
    return false;
}

// `error` is written only on failure. An army without units gives a file with an empty `red` list.
bool Level_Manager::CreateLevel(const std::string& file, std::string& error) const {
    nlohmann::json red = nlohmann::json::array();
    for (const LevelsArmyValues& v : LevelArmyValues)
        red.push_back({{"troop", std::string(ArmyName(v.armyValue))},
                       {"x", static_cast<int>(v.position.x)},
                       {"z", static_cast<int>(v.position.z)},
                       {"level", v.statsLvL}});
    const std::string text = nlohmann::json{{"red", red}}.dump(2) + "\n";
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out so that a full disk shows in the stream state tested next.
        out.flush();
        if (!out) {
            error = file + ": cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The inner block has closed the stream by now, which matters on Windows, where an open file
    // usually cannot be renamed. The overload with an error code reports failure without throwing.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace rf
