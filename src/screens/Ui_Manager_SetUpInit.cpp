// Ui_Manager: the set-up screen's bindings at start — the army manager's controls, every button
// and toggle of the screen, the troop toggles copied from the template cell, and the boss toggles
// as the shop's table has them.
#include <functional>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progress/Prefs_Players.h"
#include "platform/ui/Image.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/TopPanel_Manager.h"
#include "screens/Levels_UIs.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "tools/Constant.h"

namespace rf {

void Ui_Manager::InitLevelManager() {
    Level_Manager* lm = level_Manager;
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!lm || !gui) return;
    // The level manager is given the same panels and controls that this screen uses, so both work
    // on one set of objects.
    lm->topPanel_Manager = topPanel_Manager;
    lm->infoPanel_Manager = infoPanel_Manager;
    lm->levelDesign_Img = gui->levelDesign_Img;
    if (Toggle* autoAction = gui->AutoAction_Toggle) {
        lm->AutoAction_Toggle = autoAction;
        // On at start: the place/remove switch then follows the first touch of each gesture.
        autoAction->SetIsOnWithoutNotify(true);
        autoAction->onValueChanged.AddListener([this](bool on) {
            AutoAction(on);
            if (audio_Manager) audio_Manager->MenuClick();
        });
    }
}

void Ui_Manager::InitSetArmyGui() {
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    Level_Manager* lm = level_Manager;
    // The troop toggles are built from the roster, so without it nothing on the screen is bound at
    // all. The listeners below use level_Manager without testing it and rely on this check, so it
    // must stay set while the screen can be tapped.
    if (!gui || !lm || !lm->roster) return;
    const auto click = [this] {
        if (audio_Manager) audio_Manager->MenuClick();
    };
    // Buttons missing from the layout are skipped, and the rest of the screen still works.
    const auto bind = [&](Button* b, std::function<void()> action) {
        if (b) b->onClick.AddListener(std::move(action));
    };
    bind(gui->startGame_Btn, [this, click] { CheckCanStartGame(); click(); });
    bind(gui->placeRemoveArmy_Btn, [this, click] { PlaceRemoveArmy(); click(); });
    bind(gui->playFirstIncomplete_Btn, [this, click] { PlayFirstIncompleteLevel(); click(); });
    bind(gui->resetArmy_Btn, [this, click] { ResetArmies(); click(); });
    bind(gui->changeLevelDesign_Btn, [this, click] {
        level_Manager->ChangeLevelDesignCustom();
        // A new design starts with an empty field: in Custom, ResetArmies removes both armies and
        // zeroes the gold counters.
        ResetArmies();
        click();
    });
    bind(gui->back_Btn, [this] {
        CloseSetUpArmy();
        if (audio_Manager) audio_Manager->MenuBack();
    });
    bind(gui->nextLevel_Btn, [this, click] { NextLevelSetUp(); click(); });
    bind(gui->previousLevel_Btn, [this, click] { PreviousLevelSetUp(); click(); });
    bind(gui->mirror_Btn, [this, click] {
        // Mirroring is for Custom, where red is placed by hand. In the campaign the tap just
        // refreshes the texts and clicks.
        if (level_Manager->gameMode == GameMode::Custom) level_Manager->MirrorArmy();
        SetAvailableTexts();
        click();
    });
    bind(gui->export_Btn, [this, click] { ExportPlacement(); click(); });
    if (Levels_UIs* bonus = levels_UIs) {
        const auto video = [this](LastPressed_AdButton which) {
            // Last_AdButton is set inside the callback, immediately before it is read, and not on
            // the tap. Another ad button pressed in the meantime therefore cannot change which
            // bonus this video gives. Until the callback runs, no bonus is given and no button is
            // marked.
            Constant::In(world()).openVideo([this, which] {
                Last_AdButton = which;
                RewardedCompleted();
                if (audio_Manager) audio_Manager->MenuClick();
            });
        };
        bind(bonus->bonusGold_Btn, [video] { video(LastPressed_AdButton::BonusGold); });
        bind(bonus->bonusArmy_Btn, [video] { video(LastPressed_AdButton::BonusArmy); });
    }
    for (int c = 0; c < 6; ++c)
        if (Toggle* tab = gui->Tab(c))
            tab->onValueChanged.AddListener([this, c, click](bool on) {
                // The index is captured by value, so each tab keeps its own number after the loop
                // has moved on.
                SetTab(c, on);
                click();
            });

    // Must come before the loops over army_Toggles. That list and toggleArmies are read in
    // parallel: entry i of one is the toggle for the troop at entry i of the other.
    gui->BuildTroopToggles(*lm->roster);
    for (size_t i = 0; i < gui->army_Toggles.size(); ++i) {
        Toggle* t = gui->army_Toggles[i];
        const Army army = gui->toggleArmies[i];
        t->onValueChanged.AddListener([this, army, click](bool on) {
            // Choosing a troop also turns another toggle off, and that report is ignored here, so
            // just the newly chosen troop sets values and clicks.
            if (!on) return;
            if (ArmyInspector* entry = level_Manager->Inspector(army)) level_Manager->SetValuesArmyInspector(*entry);
            click();
        });
        if (!IsBoss(army)) continue;
        // A boss not bought yet cannot be chosen; its lock takes the tap and tells why.
        if (Transform* btn = t->transform().Find("Lock_Panel/LockClick_Btn"))
            if (Button* b = btn->gameObject().GetComponent<Button>())
                b->onClick.AddListener([this, army] {
                    // The entry is looked up at the tap and not kept in the listener, so no old
                    // pointer into the shop's table is used.
                    if (PlayersSetUp* boss = BossEntry(army)) boss->LockClick();
                });
    }
    LinkBossToggles();
    // Set without notifying, so the listener added above does not run and no click is heard at
    // start. The troop's values are set directly below instead.
    if (Toggle* man = gui->ToggleOf(Army::Man)) man->SetIsOnWithoutNotify(true);
    // Man is chosen at start (the army manager may not have started yet).
    if (ArmyInspector* man = lm->Inspector(Army::Man)) lm->SetTroopValues(*man);
    if (infoPanel_Manager) infoPanel_Manager->ShowTroop(lm->troopInfo);
}

PlayersSetUp* Ui_Manager::BossEntry(Army army) const {
    // Rows are matched by columnName against the army's name, and the first match wins. The
    // pointer leads into the list itself, which keeps ownership. Null means no level manager, no
    // preferences or no such row, and LinkBossToggles then treats the boss as locked.
    Prefs_Players* players = level_Manager ? level_Manager->prefs_Players : nullptr;
    if (!players) return nullptr;
    for (PlayersSetUp& boss : players->Players_SetUp)
        if (boss.columnName == ArmyName(army)) return &boss;
    return nullptr;
}

// Runs at start and again on each opening of the screen. It overwrites links and states and adds
// no listeners of its own, so repeating it does not pile anything up.
void Ui_Manager::LinkBossToggles() {
    SetUpArmy_Gui* gui = setUpArmy_Gui;
    if (!gui) return;
    for (size_t i = 0; i < gui->army_Toggles.size(); ++i) {
        const Army army = gui->toggleArmies[i];
        if (!IsBoss(army)) continue;
        Toggle* t = gui->army_Toggles[i];
        Transform* lock = t->transform().Find("Lock_Panel");
        PlayersSetUp* boss = BossEntry(army);
        if (!boss) {
            // Not in the shop's table: locked.
            t->interactable = false;
            if (lock) lock->gameObject().SetActive(true);
            continue;
        }
        // Both links are stored before ApplyToToggle, which takes no arguments and so depends on
        // what the entry holds. A cell without a Lock_Panel gives it a null panel.
        boss->toggle = t;
        boss->lockPanel = lock ? &lock->gameObject() : nullptr;
        boss->ApplyToToggle();
    }
}

}  // namespace rf
