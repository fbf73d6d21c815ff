// Ui_Manager: starting a battle from the set-up screen — the start checks, the fade into the
// battle, the battle file the placement becomes — and the seed, export and loading of battle files.
#include <filesystem>
#include <string>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "core/ArmyUsed.h"
#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/OutputFile.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/Prefs_Saves.h"
#include "screens/SetUpTexts.h"
#include "screens/Ui_Manager.h"
#include "platform/ui/Button.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "tools/sim/BattleFileText.h"
#include "units/BotInfo.h"

namespace rf {

using namespace setup_texts;

namespace {

// Lengths of the two fades in seconds: the set-up screen going out, then the battle panel coming
// in.
constexpr float kSetUpFade = 0.5f;
constexpr float kBattleFade = 0.4f;

// Takes the unit's position at the moment of the call, so it has to run while the unit still
// stands where it was placed. The height is dropped, and StandPlacement puts units back at 0. A
// unit without an inspector is written as Army::None.
sim::PlacedUnit UnitOf(const BotInfo& info) {
    const Vector3 p = info.unitObject->transform().position();
    return {info.armyInspector ? info.armyInspector->army : Army::None, p.x, p.z, info.statsLvL};
}

}  // namespace

// ---- start checks -------------------------------------------------------------------------------------

bool Ui_Manager::CheckCanStartLevel(int32_t targetIndex) const {
    // Without a preference store nothing counts as completed, so only the first level is open.
    const PreferenceStore* store = world().preferences();
    const GameMode mode = level_Manager ? level_Manager->gameMode : GameMode::None;
    // The index counts from 0, so the number of completed levels is also the index of the next
    // open one: after 3 wins, indexes 0 to 3 may start and 4 may not.
    if (mode == GameMode::EpicLevels) return (store ? Prefs_Saves::LoadEpicLevelsCompleted(*store) : 0) >= targetIndex;
    if (mode == GameMode::Levels) return (store ? Prefs_Saves::LoadLevelsCompleted(*store) : 0) >= targetIndex;
    // Outside the campaign there is no progress to check; index 0 passes, which is what
    // CheckCanOpenLockPanel sends for Custom.
    return targetIndex <= 0;
}

void Ui_Manager::CheckCanStartGame() {
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    const int32_t p = lm->CountActiveArmyPlayer(), e = lm->CountActiveArmyEnemy();
    switch (lm->gameMode) {
        case GameMode::Custom:
            // Both sides need a unit. The message names the empty side, or asks for units in
            // general when both are empty.
            if (p > 0 && e > 0) StartGame();
            else OpenMessage(p == 0 && e == 0 ? kNeedUnits : p == 0 ? kBlueEmpty : kRedEmpty);
            break;
        case GameMode::EpicLevels:
        case GameMode::Levels: {
            const bool epic = lm->gameMode == GameMode::EpicLevels;
            // The lock is tested before the units, so a locked level gives its own message even
            // with an empty field.
            if (!CheckCanStartLevel(epic ? lm->epicLevelIndex : lm->levelIndex)) {
                // Back to the first open level; its budgets are recharged for the units placed.
                epic ? lm->SetTargetEpicLevel() : lm->SetTargetLevel();
                epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
                SetDesignOfLevel(epic);
                OpenMessage(epic ? kEpicLocked : kLevelLocked);
                SetAvailableTexts();
            } else if (p > 0) {
                (epic ? lm->lastPlayedEpicLevelIndex : lm->lastPlayedLevelIndex) = epic ? lm->epicLevelIndex : lm->levelIndex;
                StartGame();
            } else {
                OpenMessage(kNeedUnits);
            }
            break;
        }
        default:
            break;
    }
}

// ---- battle start -------------------------------------------------------------------------------------

void Ui_Manager::StartGame() {
    calls.push_back({"StartGame"});
    SetBattlePace(1.0f);  // every battle starts at 1x
    ChangeCamera(CustomCameraType::Best);
    if (Level_Manager* lm = level_Manager) lm->HideSetUpMarks();
    // A second start replaces the running fade. Two routines side by side would both reach
    // StartGameMode and build the battle twice.
    StopRoutine("StartGame_CR");
    StartRoutine("StartGame_CR", StartGame_CR());
}

Routine Ui_Manager::StartGame_CR() {
    CanvasGroup* fade = setUpArmy_Gui ? setUpArmy_Gui->thisFadeGroup : nullptr;
    // Stays at Between through both fades and becomes Game_Gui in the last line, so neither screen
    // counts as open meanwhile.
    whichGuiIsOpen = WhichGuiIsOpen::Between;
    if (fade) {
        fade->SetAlpha(1.0f);
        fade->interactable = false;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        if (fade) fade->SetAlpha(Lerp(1.0f, 0.0f, t));
        // Progress goes by time and not by frames: with frames of 0.1 s each step is 0.1 / 0.5 =
        // 0.2, so the fade takes about five frames.
        t += world().clock().deltaTime() / kSetUpFade;
        co_await NextFrame{};
    }
    // Done between the two fades, once the set-up screen has faded out and before the battle panel
    // is shown.
    StartGameMode();
    CloseSetUpArmyPanel();
    if (fade) {
        // Restored after the canvas is hidden, so the screen does not flash back, and its next
        // opening finds it opaque and taking taps.
        fade->SetAlpha(1.0f);
        fade->interactable = true;
    }
    CloseSurrenderPanel();
    Game_Gui* battle = game_Gui.Get();
    if (battle) {
        screen::SetActive(battle->pause_Btn ? &battle->pause_Btn->gameObject() : nullptr, true);
        screen::SetActive(battle->surrender_Btn ? &battle->surrender_Btn->gameObject() : nullptr, false);
        screen::Show(battle, true);
        // Shown and made clear in the same step, with no frame in between, so the panel does not
        // appear at full strength before its fade.
        screen::SetAlpha(battle, 0.0f);
        screen::SetInteractable(battle, true);
        // Pause is blocked during the fade-in and released after it.
        if (battle->pause_Btn) battle->pause_Btn->interactable = false;
        screen::SetActive(battle->versusPanel, false);
    }
    t = 0.0f;
    while (t < 1.0f) {
        screen::SetAlpha(game_Gui.Get(), Lerp(0.0f, 1.0f, t));
        t += world().clock().deltaTime() / kBattleFade;
        co_await NextFrame{};
    }
    // The loop leaves once t reaches 1, so the last alpha it set is short of full; this makes it
    // exact.
    screen::SetAlpha(game_Gui.Get(), 1.0f);
    if (battle && battle->pause_Btn) battle->pause_Btn->interactable = true;
    if (gc) gc->Begin();
    whichGuiIsOpen = WhichGuiIsOpen::Game_Gui;
}

void Ui_Manager::StartGameMode() {
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    switch (lm->gameMode) {
        case GameMode::Custom:
            // The registry is emptied before spawning, because the battle file is filled from
            // whatever it holds.
            lm->ResetBotList();
            lm->SpawnPlayerArmy();
            lm->SpawnEnemyArmy();
            break;
        case GameMode::EpicLevels:
        case GameMode::Levels:
            lm->ResetBotList();
            // Level units still standing are removed before the level's army is spawned, so they
            // are not there twice.
            lm->ResetLevelsArmy();
            lm->SpawnPlayerArmy();
            lm->gameMode == GameMode::Levels ? lm->SpawnLevelsArmy() : lm->SpawnEpicLevelsArmy();
            break;
        default:
            // Other modes stop here, with no battle file made and none opened.
            return;
    }
    // The registry becomes the battle file; its units leave the set-up field, and the battle is
    // fought in a world of its own built from that file alone.
    sim::LevelBattleFile file = PlacementFile();
    // PlacementFile supplies the seed, the design and the level. Its unit lists are dropped and
    // filled again from the registry, which holds what was actually spawned.
    file.battle.blue.clear();
    file.battle.red.clear();
    // Red units are written only when the file names no level; a campaign file gives mode and
    // number in their place. Each position is read before its unit is switched off.
    for (const auto& [name, info] : lm->bots) {
        if (info->isPlayer) file.battle.blue.push_back(UnitOf(*info));
        else if (!file.NamesLevel()) file.battle.red.push_back(UnitOf(*info));
        info->unitObject->SetActive(false);
    }
    // Emptied after the loop, which is still walking the same registry.
    lm->ResetBotList();
    // This copy outlives the start of the battle, and ExportPlacement writes it out from the
    // game-over screen.
    battleFile = file;
    if (openBattle) openBattle(*battleFile);
    else lm->FinalizeBotList();
}

// ---- the placement as a battle file -----------------------------------------------------------------------

void Ui_Manager::SetSeed(uint32_t value) {
    seed = value;
    // From here on SetUpArmyPanel stops drawing a new seed at each opening.
    seedChosen = true;
    SetAvailableTexts();
}

sim::LevelBattleFile Ui_Manager::PlacementFile() const {
    sim::LevelBattleFile f;
    f.battle.seed = seed;
    const Level_Manager* lm = level_Manager;
    // Without a level manager the file carries the seed alone.
    if (!lm) return f;
    // The design shown; none when no battlefield is shown (the plain field).
    if (lm->shownDesign != LevelDesign::None) f.battle.environment = lm->shownDesign;
    for (const BotInfo* info : lm->PlayerBotValues) f.battle.blue.push_back(UnitOf(*info));
    if (lm->gameMode == GameMode::Levels || lm->gameMode == GameMode::EpicLevels) {
        const bool epic = lm->gameMode == GameMode::EpicLevels;
        f.level.mode = lm->gameMode;
        // Levels are numbered from 1 in the file, so index 4 is written as level 5.
        f.level.number = (epic ? lm->epicLevelIndex : lm->levelIndex) + 1;
        // An epic level's file carries no bonuses, in line with RewardedCompleted, which grants
        // them in Levels only.
        f.level.bonusGold = !epic && lm->GetBonusGold();
        f.level.bonusArmy = !epic && lm->GetBonusArmy();
    } else {
        for (const BotInfo* info : lm->EnemyBotValues) f.battle.red.push_back(UnitOf(*info));
    }
    return f;
}

void Ui_Manager::ShowExportMessage(const std::string& text) {
    // Kept even when the screen has no message text, so the last result can still be read.
    lastExportMessage = text;
    if (setUpArmy_Gui && setUpArmy_Gui->message_Txt) setUpArmy_Gui->message_Txt->text = text;
}

void Ui_Manager::ExportPlacement() {
    if (dataDir.empty()) {
        ShowExportMessage(kNoDataFolder);
        return;
    }
    // On the game-over screen the battle shown is exported, on the set-up screen the placement.
    const bool over = gameOver_Gui && gameOver_Gui->thisCanvas && gameOver_Gui->thisCanvas->enabled();
    // Without a stored battle the placement is exported, even on the game-over screen.
    const sim::LevelBattleFile file = over && battleFile ? *battleFile : PlacementFile();
    const std::filesystem::path folder = dataDir / "battles";
    std::error_code ec;
    // With an error code passed in, a failure is reported through ec and does not throw. A folder
    // that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    const std::string path = sim::NextBattlePath(folder).string();
    std::string error;
    // A folder that could not be made skips the write altogether and is reported with its own
    // reason.
    if (ec) error = folder.string() + ": " + ec.message();
    else if (!WriteFileAtomically(path, sim::BattleFileText(file), &error)) error = error.empty() ? path : error;
    // An empty error stands for success. A failed write that gives no reason takes the path as its
    // text, so it still ends up here.
    if (!error.empty()) {
        ShowExportMessage(kExportFailed + error);
        return;
    }
    ShowExportMessage(kExported + path);
    if (onExported) onExported(path);
}

bool Ui_Manager::LoadBattleText(const std::string& text, const std::string& source, std::string& error) {
    Level_Manager* lm = level_Manager;
    if (!lm) {
        error = source + ": no army manager";
        return false;
    }
    // The whole text is parsed before anything is changed, so a bad file leaves the design, the
    // seed and the field untouched and only fills error, with the source in front.
    auto parsed = sim::ParseBattleFile(text, sim::FieldLimits{}, nullptr);
    if (!parsed.value) {
        error = source + ": " + parsed.error;
        return false;
    }
    // The battlefield is optional in the file; without one the Custom design stays as it was.
    if (parsed.value->environment) lm->customDesign = *parsed.value->environment;
    SetSeed(parsed.value->seed);
    // Before the set-up screen opens the file waits: opening it clears the field first.
    if (SetUpScreenShown()) StandPlacement(*parsed.value);
    else pendingPlacement_ = std::move(*parsed.value);
    // True means that the file was read. Its units may still be waiting for the screen to open,
    // and those over a side's limit are left out.
    return true;
}

void Ui_Manager::StandPlacement(const sim::BattleFile& file) {
    Level_Manager* lm = level_Manager;
    // Also zeroes the gold counters, so the prices added below make up the full sums.
    ClearPlacement();
    // As a retry stands its records: no checks, no charge, each at the file's level; a side over
    // its limit takes no more.
    for (int side = 0; side < 2; ++side)
        for (const sim::PlacedUnit& u : side == 0 ? file.blue : file.red) {
            const auto& list = side == 0 ? lm->PlayerBotValues : lm->EnemyBotValues;
            // The break ends this side only: with a limit of 100, blue's 101st unit and those
            // after it are left out, and red still gets its turn.
            if (static_cast<int32_t>(list.size()) >= lm->customArmyNumber) break;
            // Blue is turned 90 degrees about the vertical axis and red 270, so the two sides face
            // opposite ways.
            ArmyUsed used{u.troop, {u.x, 0.0f, u.z}, Quaternion::Euler(0.0f, side == 0 ? 90.0f : 270.0f, 0.0f), u.level};
            // Gold is counted only for a unit that was really placed. Its counter goes by the sign
            // of x and not by the list it came from, so a price of 50 at x = 4 is added to red.
            if (lm->PlaceArmyUsed(used))
                if (const ArmyInspector* e = lm->Inspector(u.troop)) SetArmiesGoldCustom(e->price, PlaceAction::Place, u.x);
        }
    // Applies the design that LoadBattleText may have put into customDesign; a campaign level
    // keeps its own.
    if (lm->gameMode == GameMode::Custom) lm->SetLevelDesignCustom();
    SetAvailableTexts();
}

}  // namespace rf
