// Ui_Manager: the army set-up screen — preparing it for a mode, its texts, the Custom gold
// counters, the category tabs, the place/remove switch, reset, the level lock and level navigation
// (its bindings at start are in Ui_Manager_SetUpInit.cpp).
#include <algorithm>
#include <functional>
#include <string>

#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Prefs_Players.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/Levels_UIs.h"
#include "screens/ScreenColors.h"
#include "screens/SetUpTexts.h"
#include "screens/TopPanel_Manager.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/SetUpArmy_Gui.h"

namespace rf {

namespace {

// Opacity of the change-design button in the campaign modes, where the level fixes the design.
constexpr float kGreyedDesignButton = 0.6f;

// A missing text is skipped, so callers can pass the holder's fields without testing them; Show
// does the same for objects.
void Put(Text* t, const std::string& s) {
    if (t) t->text = s;
}
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// The whole-number value a counter text shows (0 for anything else).
int32_t ReadCounter(const Text* t, int32_t fallback) {
    // The fallback serves only a missing text. A text that is there wins, even when it holds no
    // number and so reads as 0.
    if (!t) return fallback;
    try {
        // std::stoi takes the leading number and ignores what follows, so "120 g" gives 120. An
        // empty text, or a number too large for int, throws and ends up as 0 below.
        return static_cast<int32_t>(std::stoi(t->text));
    } catch (...) {
        return 0;
    }
}
// A category panel: shown and taking taps, or clear and letting every tap through.
void ShowPanel(GameObject* panel, bool on) {
    if (!panel) return;
    // The panel object stays active and is hidden through its group alone, so a panel without a
    // CanvasGroup is left as it is. Zero alpha would still catch taps, which is why blocksRaycasts
    // goes with it.
    if (CanvasGroup* g = panel->GetComponent<CanvasGroup>()) {
        g->SetAlpha(on ? 1.0f : 0.0f);
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}
// The shown panel goes on top of the other five, and stays below what the screen draws over
// them all (the lock, the layer that swallows taps during a camera flight).
void PutOnTop(const SetUpArmy_Gui& gui, int category) {
    GameObject* panel = gui.Panel(category);
    if (!panel) return;
    int top = -1;
    // Only panels under the same parent are compared, because a sibling index has meaning only
    // among children of one parent.
    for (int c = 0; c < 6; ++c)
        if (GameObject* p = gui.Panel(c); p && p->transform().parent() == panel->transform().parent())
            top = std::max(top, p->transform().GetSiblingIndex());
    // Takes the highest place the panels already hold, not the last place of the parent. With the
    // six panels at 2 to 7, showing the one at 3 moves it to 7, the ones at 4 to 7 slip down by
    // one, and whatever sits at 8 or above stays on top.
    if (top >= 0) panel->transform().SetSiblingIndex(top);
}
// A tab's opacity: a canvas group on the tab, or on the cell holding it.
void SetTabAlpha(Toggle* tab, float alpha) {
    if (!tab) return;
    CanvasGroup* g = tab->gameObject().GetComponent<CanvasGroup>();
    // The tab's own group comes first, and the parent cell is tried only when the tab has none.
    // With neither, the opacity stays as it is.
    if (!g)
        if (Transform* cell = tab->transform().parent()) g = cell->gameObject().GetComponent<CanvasGroup>();
    if (g) g->SetAlpha(alpha);
}
bool IsCampaign(GameMode m) { return m == GameMode::Levels || m == GameMode::EpicLevels; }

}  // namespace

// ---- preparing, opening and closing -------------------------------------------------------------------

void Ui_Manager::SetUpArmyPanel() {
    Level_Manager* lm = level_Manager;
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!lm) return;
    // The field is emptied before anything is computed. The budgets below charge the units already
    // placed, so leftovers from an earlier visit would cut into them.
    lm->ResetLevelsArmy();
    lm->ResetPlayerArmy();
    lm->ResetEnemyArmy();
    // Each opening draws the next battles' seed, unless one was given (a file, --seed).
    if (!seedChosen) seed = world().random().NextU32();
    // Greys and disables the button together, so its look matches whether it takes taps. A missing
    // holder or button is skipped.
    const auto designButton = [gui](bool usable) {
        Button* b = gui ? gui->changeLevelDesign_Btn : nullptr;
        if (!b) return;
        b->interactable = usable;
        if (CanvasGroup* g = b->gameObject().GetComponent<CanvasGroup>()) g->SetAlpha(usable ? 1.0f : kGreyedDesignButton);
    };
    if (gui && gui->back_Btn) gui->back_Btn->interactable = true;
    switch (lm->gameMode) {
        case GameMode::Custom:
            if (gui) Show(gui->PlayLevels_UIs, false), Show(gui->PlayCustom_UIs, true);
            designButton(true);
            lm->isPlayer = true;
            lm->SetPlayerQuad(true);
            lm->SetEnemyQuad(true);
            lm->SetLevelDesignCustom();
            // The counters go to zero along with the armies. A waiting placement that stands below
            // adds its own prices from there.
            ResetBlueArmyGoldCustom();
            ResetRedArmyGoldCustom();
            // Set by LoadBattleText when a file arrives before this screen is open. It stands once
            // and is then dropped, so the next opening starts empty. The campaign branch does not
            // touch it, so it goes on waiting until Custom is opened.
            if (pendingPlacement_) {
                StandPlacement(*pendingPlacement_);
                pendingPlacement_.reset();
            }
            break;
        case GameMode::EpicLevels:
        case GameMode::Levels: {
            const bool epic = lm->gameMode == GameMode::EpicLevels;
            if (gui) {
                Show(gui->PlayLevels_UIs, true);
                Show(gui->PlayCustom_UIs, false);
                // Exactly one of the two campaign panels is shown, since both calls use the same
                // flag in opposite senses.
                Show(gui->Levels_UIs, !epic);
                Show(gui->EpicLevels_UIs, epic);
            }
            designButton(false);
            lm->isPlayer = true;
            lm->SetPlayerQuad(true);
            lm->SetEnemyQuad(false);
            // The order matters: the target level is chosen first, then its budgets and its design
            // are taken.
            epic ? lm->SetTargetEpicLevel() : lm->SetTargetLevel();
            epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
            SetDesignOfLevel(epic);
            break;
        }
        default:
            break;
    }
    // Bosses bought in the shop since the screen was last open can be chosen now.
    LinkBossToggles();
    // Each opening starts in Place, whatever the switch was left at.
    ResetPlaceRemoveBtn();
    // Comes last because it prints the counts, budgets, level index and seed settled above.
    SetAvailableTexts();
}

void Ui_Manager::OpenSetUpArmyPanel() {
    // Shows the canvas and resets the two side panels, nothing more. The armies, budgets and texts
    // are prepared by SetUpArmyPanel.
    if (setUpArmy_Gui && setUpArmy_Gui->thisCanvas) setUpArmy_Gui->thisCanvas->SetShown(true);
    if (topPanel_Manager) topPanel_Manager->ResetTopPanelPanel();
    if (infoPanel_Manager) infoPanel_Manager->ResetInfoPanel();
}

void Ui_Manager::CloseSetUpArmyPanel() {
    // Hides the canvas only; the placement and the budgets stay as they are.
    if (setUpArmy_Gui && setUpArmy_Gui->thisCanvas) setUpArmy_Gui->thisCanvas->SetShown(false);
}

void Ui_Manager::SetDesignOfLevel(bool epic) {
    Level_Manager* lm = level_Manager;
    // With no current level to read, the design on screen stays.
    if (const LevelValues* l = epic ? lm->CurrentEpicLevel() : lm->CurrentLevel()) lm->SetLevelDesign(l->design);
}

// ---- texts ----------------------------------------------------------------------------------------------

void Ui_Manager::SetAvailableTexts() {
    // Recorded ahead of the checks, so the entry is there even when there is no screen to write
    // to.
    calls.push_back({"SetAvailableTexts"});
    const Level_Manager* lm = level_Manager;
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!lm || !gui) return;
    const std::string placed = std::to_string(lm->CountActiveArmyPlayer());
    const std::string placedRed = std::to_string(lm->CountActiveArmyEnemy());
    if (Text* t = gui->level_Txt) {
        if (lm->gameMode == GameMode::EpicLevels) {
            // Indexes count from 0 and the screen from 1, so index 0 is shown as 1.
            t->text = setup_texts::kEpic + std::to_string(lm->epicLevelIndex + 1);
            t->color = screen_colors::kRed;
        } else if (lm->gameMode == GameMode::Levels) {
            const LevelValues* l = lm->CurrentLevel();
            t->text = setup_texts::kLevel + std::to_string(lm->levelIndex + 1);
            // Red marks a boss level. A missing level entry counts as an ordinary one and gives
            // white.
            t->color = l && l->isBossLevel ? screen_colors::kRed : screen_colors::kWhite;
        } else {
            t->text.clear();
            t->color = screen_colors::kWhite;
        }
    }
    const std::string gold = std::to_string(lm->availableGold);
    // Reads as placed over allowed: 3 units with a maxArmy of 20 give "3/20".
    const std::string army = placed + "/" + std::to_string(lm->maxArmy);
    // The Levels and the epic texts both get the same values, whichever mode is on, so there is no
    // branch to keep in step with the panel shown.
    Put(gui->gold_Txt, gold);
    Put(gui->epicGold_Txt, gold);
    Put(gui->armyNumber_Txt, army);
    Put(gui->epicArmyNumber_Txt, army);
    if (levels_UIs) levels_UIs->SetBonusTexts(lm->bonusGoldValue, lm->bonusArmyValue);
    // Custom has its own limit, customArmyNumber, which holds for each side separately.
    // StandPlacement stops at the same number.
    const std::string limit = std::string("/").append(std::to_string(lm->customArmyNumber));
    Put(gui->armyBlueNumber_Txt, placed + limit);
    Put(gui->armyRedNumber_Txt, placedRed + limit);
    Put(gui->seed_Txt, setup_texts::kSeed + std::to_string(seed));
}

void Ui_Manager::SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition) {
    calls.push_back({"SetArmiesGoldCustom"});
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    // The sums are read back from the texts on screen, and the fields serve only where a text is
    // missing. Whoever changes a counter must therefore write both, as the two reset methods do.
    int32_t blue = ReadCounter(gui ? gui->armyBlueGold_Txt : nullptr, armyBlueGoldCustom);
    int32_t red = ReadCounter(gui ? gui->armyRedGold_Txt : nullptr, armyRedGoldCustom);
    // The side comes from the position: x below 0 is blue, while 0 and above is red. With blue at
    // 100, placing a unit of price 50 at x = -3 makes blue 150, and removing it there brings back
    // 100. Red is written again unchanged.
    int32_t& counter = xPosition < 0.0f ? blue : red;
    counter += action == PlaceAction::Place ? price : -price;
    armyBlueGoldCustom = blue;
    armyRedGoldCustom = red;
    if (gui) {
        Put(gui->armyBlueGold_Txt, std::to_string(blue));
        Put(gui->armyRedGold_Txt, std::to_string(red));
    }
}

void Ui_Manager::ResetBlueArmyGoldCustom() {
    // Field and text are cleared together. Clearing the field alone would bring the old sum back,
    // because SetArmiesGoldCustom starts from the text.
    armyBlueGoldCustom = 0;
    if (setUpArmy_Gui) Put(setUpArmy_Gui->armyBlueGold_Txt, "0");
}

void Ui_Manager::ResetRedArmyGoldCustom() {
    armyRedGoldCustom = 0;
    if (setUpArmy_Gui) Put(setUpArmy_Gui->armyRedGold_Txt, "0");
}

// ---- reset ------------------------------------------------------------------------------------------------

void Ui_Manager::ClearPlacement() {
    // Needs level_Manager to be set. ResetArmies tests it first, and so do the two callers of
    // StandPlacement.
    Level_Manager* lm = level_Manager;
    lm->ResetLevelsArmy();
    lm->ResetPlayerArmy();
    lm->ResetEnemyArmy();
    ResetBlueArmyGoldCustom();
    ResetRedArmyGoldCustom();
}

void Ui_Manager::ResetArmies() {
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    switch (lm->gameMode) {
        case GameMode::Custom:
            ClearPlacement();
            // The design button's listener changes the design and then calls ResetArmies, so this
            // line also follows each such change.
            lm->SetLevelDesignCustom();
            break;
        case GameMode::EpicLevels:
        case GameMode::Levels: {
            const bool epic = lm->gameMode == GameMode::EpicLevels;
            // Blue leaves first, so the recomputed budgets are the level's whole budgets.
            lm->ResetPlayerArmy();
            epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
            // Only the placement is given up here: the level index is not changed, so the design
            // set is that of the same level.
            SetDesignOfLevel(epic);
            break;
        }
        default:
            break;
    }
    SetAvailableTexts();
}

// ---- category tabs ------------------------------------------------------------------------------------------

void Ui_Manager::InitArmiesUIs() {
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!gui) return;
    // Category 0, melee, starts open at full opacity. The other five start dimmed, with their
    // panels clear.
    for (int c = 0; c < 6; ++c) {
        SetTabAlpha(gui->Tab(c), c == 0 ? 1.0f : tempArmyTogglesAlpha);
        ShowPanel(gui->Panel(c), c == 0);
    }
    PutOnTop(*gui, 0);
    // Set without notifying, so the tab's listener does not run at start: no SetTab and no click
    // sound.
    if (Toggle* melee = gui->Melee_Toggle) melee->SetIsOnWithoutNotify(true);
    // The automatic switch is on at start, so the manual one starts disabled. AutoAction(false) is
    // what enables it.
    if (gui->placeRemoveArmy_Btn) gui->placeRemoveArmy_Btn->interactable = false;
}

void Ui_Manager::ResetArmiesUIs() {
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!gui) return;
    for (int c = 0; c < 6; ++c) {
        // Dims and hides all six, the current one included. On its own this leaves no panel on
        // show, so SetTab brings one back right after it.
        SetTabAlpha(gui->Tab(c), tempArmyTogglesAlpha);
        ShowPanel(gui->Panel(c), false);
    }
}

void Ui_Manager::SetTab(int category, bool on) {
    if (!on || !setUpArmy_Gui) return;  // a tab turned off leaves the panels as they are
    // Clearing comes before showing, since it hides the chosen category as well. Because an off is
    // ignored above, it does not matter whether the old tab's off or the new tab's on arrives
    // first.
    ResetArmiesUIs();
    SetTabAlpha(setUpArmy_Gui->Tab(category), 1.0f);
    ShowPanel(setUpArmy_Gui->Panel(category), true);
    PutOnTop(*setUpArmy_Gui, category);
}

// These numbers are the indexes that Tab and Panel take. Keep them in step with the holder, and
// keep melee at 0, because InitArmiesUIs opens category 0 and sets Melee_Toggle.
void Ui_Manager::MeleeArmyUIs(bool on) { SetTab(0, on); }
void Ui_Manager::RangedArmyUIs(bool on) { SetTab(1, on); }
void Ui_Manager::CavalryArmyUIs(bool on) { SetTab(2, on); }
void Ui_Manager::HeavyArmyUIs(bool on) { SetTab(3, on); }
void Ui_Manager::SpecialArmyUIs(bool on) { SetTab(4, on); }
void Ui_Manager::EpicArmyUIs(bool on) { SetTab(5, on); }

// ---- place/remove switch --------------------------------------------------------------------------------------

void Ui_Manager::AutoAction(bool on) {
    // The two exclude each other: while the automatic switch is on, the manual button takes no
    // taps.
    if (setUpArmy_Gui && setUpArmy_Gui->placeRemoveArmy_Btn) setUpArmy_Gui->placeRemoveArmy_Btn->interactable = !on;
}

void Ui_Manager::PlaceRemoveArmy() {
    if (!level_Manager) return;
    // Anything but Place turns into Place, so the switch cannot stick on a third value.
    const PlaceAction next = level_Manager->action == PlaceAction::Place ? PlaceAction::Remove : PlaceAction::Place;
    level_Manager->action = next;
    SetPlaceRemoveImg(next);
}

void Ui_Manager::ResetPlaceRemoveBtn() {
    if (level_Manager) level_Manager->action = PlaceAction::Place;
    // The picture is set even without a level manager, so the button still shows Place.
    SetPlaceRemoveImg(PlaceAction::Place);
}

void Ui_Manager::SetPlaceRemoveImg(PlaceAction action) {
    // The value is kept and the call recorded even when there is no picture to change.
    placeRemoveImg = action;
    calls.push_back({"SetPlaceRemoveImg"});
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (gui && gui->placeRemove_Img) gui->placeRemove_Img->sprite = action == PlaceAction::Remove ? gui->removeArmy : gui->placeArmy;
}

// ---- level lock and navigation ----------------------------------------------------------------------------------

void Ui_Manager::CheckCanOpenLockPanel() {
    calls.push_back({"CheckCanOpenLockPanel"});
    const Level_Manager* lm = level_Manager;
    if (!lm || !setUpArmy_Gui) return;
    // Modes without levels use index 0, which CheckCanStartLevel accepts, so in Custom the lock
    // stays hidden.
    const int32_t index = lm->gameMode == GameMode::EpicLevels ? lm->epicLevelIndex
                          : lm->gameMode == GameMode::Levels   ? lm->levelIndex
                                                               : 0;
    Show(setUpArmy_Gui->LockedPanel, !CheckCanStartLevel(index));
}

void Ui_Manager::ChangeLevel(int step) {
    Level_Manager* lm = level_Manager;
    if (!lm || !IsCampaign(lm->gameMode)) return;
    const bool epic = lm->gameMode == GameMode::EpicLevels;
    // Only the sign of step counts: above 0 goes one level forward and anything else one level
    // back, whatever its size.
    if (epic) step > 0 ? lm->NextEpicLevel() : lm->PreviousEpicLevel();
    else step > 0 ? lm->NextLevel() : lm->PreviousLevel();
    // Placed units stay on the field when the level changes, and their cost is charged to the new
    // level's budgets.
    epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
    SetDesignOfLevel(epic);
    SetAvailableTexts();
}

void Ui_Manager::NextLevelSetUp() { ChangeLevel(1); }
void Ui_Manager::PreviousLevelSetUp() { ChangeLevel(-1); }

}  // namespace rf
