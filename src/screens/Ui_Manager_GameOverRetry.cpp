// Ui_Manager: after the game over — the retry, the first level not yet won, the rewarded-video
// buttons and the game-over gem button's shake.
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/BattleWorldLink.h"
#include "screens/Levels_UIs.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/GameOver_Gui.h"

namespace rf {

namespace {
constexpr float kShakeSeconds = 1.0f;

// Gives null when the panel, its gem button or the button's CanvasGroup is missing, so
// ResetAdButtons and RewardedCompleted have one pointer to test.
CanvasGroup* GemButtonGroup(const GameOver_Gui* gui) {
    return gui && gui->consumables_Btn ? gui->consumables_Btn->gameObject().GetComponent<CanvasGroup>() : nullptr;
}
}  // namespace

// Call once for a panel: listeners are added to the buttons, and a second call would make one tap
// run its action twice.
void Ui_Manager::InitGameOverGui() {
    GameOver_Gui* gui = gameOver_Gui;
    if (!gui) return;
    const auto click = [this] {
        if (audio_Manager) audio_Manager->MenuClick();
    };
    if (gui->restart_Btn) gui->restart_Btn->onClick.AddListener([this, click] { Restart(); click(); });
    if (gui->menu_Btn) gui->menu_Btn->onClick.AddListener([this, click] { MainMenu(); click(); });
    if (gui->consumables_Btn)
        gui->consumables_Btn->onClick.AddListener([this, click] {
            // The tap itself pays nothing and leaves the button as it is. It records which reward
            // is meant, and RewardedCompleted reads that to choose its branch.
            Last_AdButton = LastPressed_AdButton::EarnConsumableGameOver;
            click();
        });
    if (gui->export_Btn) gui->export_Btn->onClick.AddListener([this, click] { ExportPlacement(); click(); });
}

// ---- retry -------------------------------------------------------------------------------------------------

void Ui_Manager::Restart() {
    calls.push_back({"Restart"});
    // Taps are shut off before the fade starts, so a second tap on the retry button cannot start
    // another restart while the first one is running.
    if (gameOver_Gui && gameOver_Gui->thisFadeGroup) gameOver_Gui->thisFadeGroup->interactable = false;
    RunRestartFade();
}

// Closes the battle world, then brings the main world back to a placement for the current mode.
// Custom stands both armies again. A campaign mode goes by battleResult: anything but a win
// repeats the same level with the same units, and a win moves on to the target level without
// standing the old units.
void Ui_Manager::Restart_GameMode() {
    // The battle world goes; the armies stand again in the main world.
    if (BattleWorldLink* link = battleWorldLink.Get()) link->Close();
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    switch (lm->gameMode) {
        case GameMode::Custom:
            lm->SetPlayerQuad(true);
            lm->SetEnemyQuad(true);
            lm->SpawnArmyUsedValues();  // the same armies, so the gold counters still hold
            break;
        case GameMode::EpicLevels:
        case GameMode::Levels: {
            const bool epic = lm->gameMode == GameMode::EpicLevels;
            lm->SetPlayerQuad(true);
            // In the campaign only blue is placed by hand, so the enemy quad stays off, as in
            // SetUpArmyPanel.
            lm->SetEnemyQuad(false);
            const int32_t count = static_cast<int32_t>(epic ? lm->EpicLevelsValues.size() : lm->LevelsValues.size());
            // Everything except Win lands here, not just a defeat. The level index is not touched,
            // so the budgets and the design are those of the level just played.
            if (lm->battleResult != BattleResult::Win) {
                epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
                SetDesignOfLevel(epic);
                lm->SpawnArmyUsedValues();
            } else if ((epic ? lm->epicLevelIndex : lm->levelIndex) < count) {
                // The guard above keeps the index inside the table: with 10 levels, 0 to 9 pass
                // and 10 leaves level, budgets and design alone. The target is chosen first
                // because the budgets and the design are then taken from the level it selects.
                epic ? lm->SetTargetEpicLevel() : lm->SetTargetLevel();
                epic ? lm->GetAvailableValuesEpic() : lm->GetAvailableValues();
                SetDesignOfLevel(epic);
            }
            SetAvailableTexts();
            break;
        }
        default:
            break;
    }
    // The three modes handled above return to the set-up camera; another mode keeps the camera it
    // has.
    if (lm->gameMode == GameMode::Custom || lm->gameMode == GameMode::Levels || lm->gameMode == GameMode::EpicLevels)
        ChangeCamera(CustomCameraType::Setup);
    SetAvailableTexts();
}

// Moves a campaign mode to its target level, then takes budgets and design from it in that order.
// Units already placed stay on the field and are charged to the new budgets. In Custom nothing
// changes but the texts are written again.
void Ui_Manager::PlayFirstIncompleteLevel() {
    Level_Manager* lm = level_Manager;
    if (!lm) return;
    if (lm->gameMode == GameMode::EpicLevels) {
        lm->SetTargetEpicLevel();
        lm->GetAvailableValuesEpic();
        SetDesignOfLevel(true);
    } else if (lm->gameMode == GameMode::Levels) {
        world().log().Write("PlayFirstIncompleteLevel Levels");
        lm->SetTargetLevel();
        lm->GetAvailableValues();
        SetDesignOfLevel(false);
    }
    SetAvailableTexts();
}

// ---- rewarded videos ----------------------------------------------------------------------------------------

void Ui_Manager::ResetAdButtons() {
    if (levels_UIs) levels_UIs->ResetBonuses();
    if (gameOver_Gui && gameOver_Gui->consumables_Btn) gameOver_Gui->consumables_Btn->gameObject().SetActive(true);
    // Undoes what RewardedCompleted does to this button, which is to switch it off and dim it to
    // alphaAdButtons.
    if (CanvasGroup* g = GemButtonGroup(gameOver_Gui)) {
        g->interactable = true;
        g->SetAlpha(1.0f);
    }
}

// Last_AdButton must be set before this runs, since it alone decides the branch. The game-over
// listener sets it on the tap, and the set-up screen's bonus buttons set it when their video calls
// back.
void Ui_Manager::RewardedCompleted() {
    Level_Manager* lm = level_Manager;
    switch (Last_AdButton) {
        case LastPressed_AdButton::EarnConsumableGameOver:
            // The gem video pays through the game-over panel; this only marks the button used.
            if (CanvasGroup* g = GemButtonGroup(gameOver_Gui)) {
                g->interactable = false;
                g->SetAlpha(gameOver_Gui->alphaAdButtons);
            }
            break;
        case LastPressed_AdButton::BonusArmy:
        case LastPressed_AdButton::BonusGold: {
            // The bonuses belong to the campaign only: an epic level's budget never grows.
            if (!lm || lm->gameMode != GameMode::Levels) return;
            const bool gold = Last_AdButton == LastPressed_AdButton::BonusGold;
            if (levels_UIs) levels_UIs->MarkUsed(gold);
            // The bonus is switched on before the budgets are recomputed, so that the
            // recomputation can count it.
            gold ? lm->SetBonusGold(true) : lm->SetBonusArmy(true);
            lm->GetAvailableValues();  // also charges the units already placed
            SetAvailableTexts();
            break;
        }
    }
}

void Ui_Manager::ConsumableBtnAnimation() {
    // Stopping the running loop first keeps one shake loop alive; without this a second call would
    // leave two loops shaking the same button.
    StopRoutine("ConsumableBtnAnimation_CR");
    StartRoutine("ConsumableBtnAnimation_CR", ConsumableBtnAnimation_CR());
}

Routine Ui_Manager::ConsumableBtnAnimation_CR() {
    // The loop has no end of its own and runs until the routine is stopped by name.
    for (;;) {
        co_await WaitSeconds{waitTimeAnimation};
        GameOver_Gui* gui = gameOver_Gui;
        // Checked after each wait, because the panel may have closed meanwhile. The wait stands at
        // the top of the loop, so skipping a turn still waits and does not spin.
        if (!gui || !gui->thisCanvas || !gui->thisCanvas->enabled() || !gui->consumables_Btn) continue;
        // Moves the button in x and y and leaves z alone. The loop does not wait for the tween, so
        // the next pause counts from the start of this shake and not from its end.
        world().system<TweenManager>()
            .ShakePosition(gui->consumables_Btn->transform(), kShakeSeconds, Vector3{8.0f, 8.0f, 0.0f}, 10, 90.0f, false)
            .SetEase(Ease::OutCirc);
    }
}

}  // namespace rf
