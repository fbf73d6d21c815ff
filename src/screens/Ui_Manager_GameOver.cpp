// Ui_Manager: the game over — the banner and the fade into the game-over screen, the stored
// progress, the result texts and the gem reward.
#include <string>

#include "army/Level_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/CustomEventsManager.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Saves.h"
#include "screens/SetUpTexts.h"
#include "screens/Ui_Manager.h"
#include "cameras/Camera_Best.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "tools/Constant.h"

namespace rf {

using namespace setup_texts;

namespace {

// Timing of the sequence in seconds: the banner appears in 0.35, holds for 0.7 and leaves in 0.35,
// so GameOverEnd runs after about 1.4. The result screen then takes another 1.2 to settle.
constexpr float kBannerFade = 0.35f;
constexpr float kBannerHold = 0.7f;
constexpr float kScreenFade = 1.2f;
constexpr int32_t kGameOverState = 3;

// Fades a canvas group to `alpha` over `seconds`.
Tween& FadeGroup(CanvasGroup& g, float alpha, float seconds) {
    // The tween reads and writes the group through references, so the group has to live until the
    // tween ends or is killed.
    return g.world().system<TweenManager>().Fade(g, [&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, alpha, seconds);
}

}  // namespace

// ---- the sequence ------------------------------------------------------------------------------------------

void Ui_Manager::GameOverBegin() {
    calls.push_back({"GameOverBegin"});
    // With this value BackButton does nothing and BattlePace answers 1 instead of the chosen pace.
    // The banner steps that follow set no other value, so this holds until a way out of the game
    // over does.
    whichGuiIsOpen = WhichGuiIsOpen::Between;
    CloseSurrenderPanel();
    if (Game_Gui* battle = game_Gui.Get()) {
        // The battle screen stays visible while it fades, so its controls are shut off first.
        screen::SetInteractable(battle, false);
        if (CanvasGroup* g = battle->thisFadeGroup) FadeGroup(*g, 0.0f, kBannerFade).SetEase(Ease::InCirc);
        if (battle->cameraBest) battle->cameraBest->canPlay = false;
    }
    ResetJoysticks();
    CanvasGroup* banner = gameOver_Gui ? gameOver_Gui->battleCompletedFadeGroup : nullptr;
    if (!banner) return;
    // Switched on and set to clear in the same step, so the banner does not flash at an old
    // opacity. The fades are chained through their callbacks, each one starting the next method.
    banner->gameObject().SetActive(true);
    banner->SetAlpha(0.0f);
    FadeGroup(*banner, 1.0f, kBannerFade).SetEase(Ease::InOutSine).OnComplete([this] { BattleCompletedFadeOut(); });
}

void Ui_Manager::BattleCompletedFadeOut() {
    CanvasGroup* banner = gameOver_Gui ? gameOver_Gui->battleCompletedFadeGroup : nullptr;
    if (!banner) return;
    // Pins the start of the second fade to full opacity; the hold time is the delay before that
    // fade begins.
    banner->SetAlpha(1.0f);
    FadeGroup(*banner, 0.0f, kBannerFade).SetDelay(kBannerHold).SetEase(Ease::InOutSine).OnComplete([this] { GameOverEnd(); });
}

// Last step of the chain: puts the banner and the battle screen away, then brings in the result
// screen with three tweens of equal length.
void Ui_Manager::GameOverEnd() {
    GameOver_Gui* gui = gameOver_Gui;
    if (!gui) return;
    if (CanvasGroup* banner = gui->battleCompletedFadeGroup) {
        banner->SetAlpha(0.0f);
        banner->gameObject().SetActive(false);
    }
    screen::Show(game_Gui.Get(), false);
    if (gui->thisCanvas) gui->thisCanvas->SetShown(true);
    TweenManager& tweens = world().system<TweenManager>();
    if (CanvasGroup* fade = gui->thisFadeGroup) {
        // The buttons work from the start of the fade, so the player need not wait for it to
        // finish.
        fade->interactable = true;
        fade->SetAlpha(0.0f);
        FadeGroup(*fade, 1.0f, kScreenFade).SetEase(Ease::OutCirc);
    }
    if (RectTransform* r = gui->thisRect) {
        // The screen begins a fifth too large and shrinks to its normal size while it fades in.
        r->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
        tweens.Scale(r->transform(), Vector3{1.0f, 1.0f, 1.0f}, kScreenFade).SetEase(Ease::OutCirc);
    }
    if (RectTransform* r = gui->resultsRect) {
        // The results start flat, with no height, and spring open; the elastic easing passes full
        // height before it settles.
        r->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
        tweens.Scale(r->transform(), Vector3{1.0f, 1.0f, 1.0f}, kScreenFade).SetEase(Ease::OutElastic);
    }
}

// ---- progress, texts, reward ---------------------------------------------------------------------------------

void Ui_Manager::SaveGameOver(BattleResult result) {
    calls.push_back({"SaveGameOver", result});
    const Level_Manager* lm = level_Manager;
    // Only a win in the normal campaign is stored here. Progress in the epic levels is saved along
    // with its reward in SetConsumablesReward.
    if (!lm || !HasScreens() || result != BattleResult::Win || lm->gameMode != GameMode::Levels) return;
    // The index counts from 0 and the stored number is a count, so winning at index 4 saves 5.
    if (PreferenceStore* s = world().preferences()) Prefs_Saves::SaveLevelsCompleted(*s, lm->levelIndex + 1);
}

void Ui_Manager::SetGameOver(BattleResult result) {
    calls.push_back({"SetGameOver", result});
    Level_Manager* lm = level_Manager;
    if (!lm || !HasScreens()) return;
    Constant::In(world()).changeState(kGameOverState);
    const GameMode mode = lm->gameMode;
    const bool campaign = mode == GameMode::Levels || mode == GameMode::EpicLevels;
    // A win, or a battle with a bonus, offers no retry of the same army.
    if (campaign && (result == BattleResult::Win || lm->GetBonusGold() || lm->GetBonusArmy())) lm->ResetArmyUsedValues();
    // Cleared only after the check above has read them; the other way round, a battle with a bonus
    // would no longer reset the army values.
    lm->SetBonusGold(false);
    lm->SetBonusArmy(false);
    ResetAdButtons();
    lm->battleResult = result;

    if (GameOver_Gui* gui = gameOver_Gui) {
        const bool win = result == BattleResult::Win;
        std::string line;
        Color color = gui->normal;
        bool stars = true;
        // Points at the holder's own string to avoid a copy. Null means the button's picture stays
        // as it is.
        const std::string* image = &gui->playAgain_image;
        const char* caption = nullptr;
        if (mode == GameMode::Custom) {
            line = win ? kBlueWon : result == BattleResult::Draw ? kDraw : kRedWon;
            color = win ? gui->blueTeamWin : result == BattleResult::Draw ? gui->normal : gui->redTeamWin;
        } else if (mode == GameMode::EpicLevels) {
            // The index counts from 0, so index 2 is shown as 3. A win puts a space before the
            // word, a loss does not.
            line = kEpicBattle + std::to_string(lm->epicLevelIndex + 1) + (win ? " " : "") + (win ? kWon : kLost);
            color = win ? gui->normal : gui->redTeamWin;
            // Stars show only for a win in either campaign, while a custom battle keeps the
            // default and shows them for any result.
            stars = win;
            if (win) image = &gui->nextLvL_image;
        } else if (mode == GameMode::Levels) {
            // "获胜!" follows the number without a space, as the game has always shown it.
            line = kBattle + std::to_string(lm->levelIndex + 1) + (win ? kWon : kLost);
            color = win ? gui->normal : gui->redTeamWin;
            stars = win;
            // Normal levels change the button's caption instead of its picture.
            image = nullptr;
            caption = win ? kNextLevel : kTryAgain;
        }
        // Any other mode leaves the result texts as they were.
        if (mode == GameMode::Custom || campaign) {
            if (gui->starsPanel) gui->starsPanel->SetActive(stars);
            if (gui->result_Txt) {
                gui->result_Txt->text = line;
                gui->result_Txt->color = color;
            }
            if (image && gui->restart_Img) gui->restart_Img->sprite = *image;
            if (caption && gui->gameOverBtn_Txt) gui->gameOverBtn_Txt->text = caption;
        }
    }

    if (campaign) {
        // The two campaigns count separately, so both the flag and the index have to come from the
        // same mode.
        const std::string id = CustomEventsManager::LevelID(mode == GameMode::EpicLevels,
                                                            mode == GameMode::EpicLevels ? lm->epicLevelIndex : lm->levelIndex);
        // Anything but a win is reported as lost, a draw included.
        result == BattleResult::Win ? CustomEventsManager::Send_LevelWon(world(), id) : CustomEventsManager::Send_LevelLost(world(), id);
    }
}

// Works out two amounts by mode and result, shows them, then pays both together. A mode without a
// case pays 0.
void Ui_Manager::SetConsumablesReward(BattleResult result) {
    calls.push_back({"SetConsumablesReward", result});
    Level_Manager* lm = level_Manager;
    if (!lm || !HasScreens()) return;
    const bool win = result == BattleResult::Win;
    int32_t reward = 0, extra = 0;
    switch (lm->gameMode) {
        case GameMode::Custom:
            reward = 10;
            break;
        case GameMode::Levels: {
            const LevelValues* l = lm->CurrentLevel();
            // A loss or a draw pays 10 + 50 = 60. A won boss level pays its own reward + 50. Any
            // other win grows with the index: at index 7 it is 2 * 7 + 20 = 34, plus 100, so 134.
            if (!win) reward = 10, extra = 50;
            else if (l && l->isBossLevel) reward = l->bossReward, extra = 50;
            else reward = 2 * lm->levelIndex + 20, extra = 100;
            break;
        }
        case GameMode::EpicLevels: {
            const LevelValues* l = lm->CurrentEpicLevel();
            if (!win) {
                reward = 10, extra = 50;
            } else if (l && l->isBossLevel) {
                extra = 50;
                // The index equals the completed count only for the first level not yet done. With
                // three completed, winning at index 3 pays the first-time reward and stores 4; a
                // later win at index 3 pays the repeat reward. The comparison must therefore come
                // before the save.
                if (lm->epicLevelIndex == lm->CountCompletedEpicLevels()) {
                    reward = l->epic_Reward_First_Time;
                    if (PreferenceStore* s = world().preferences()) Prefs_Saves::SaveEpicLevelsCompleted(*s, lm->epicLevelIndex + 1);
                } else {
                    reward = l->epic_Reward;
                }
            } else {
                reward = 2 * lm->levelIndex + 20, extra = 100;  // the campaign's index, as the game pays it
            }
            break;
        }
        default:
            break;
    }
    if (GameOver_Gui* gui = gameOver_Gui) {
        gui->SetRewardNumber(reward, extra);
        // The text shows the base reward alone, although the extra is paid as well.
        if (gui->consumablesReward_Txt) gui->consumablesReward_Txt->text = std::string("+").append(std::to_string(reward));
    }
    GetGameModel(world()).AddConsumables(reward + extra);
    // Comes last, so progress stored earlier in the game over is written out together with the
    // reward.
    if (PreferenceStore* s = world().preferences()) s->Flush();
}

}  // namespace rf
