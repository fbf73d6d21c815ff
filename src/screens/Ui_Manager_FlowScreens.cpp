// Pause, resume, surrender and the way back to the menu; the tutorial offer, the surrender and
// boss-information panels, the message box, the toast and the Back key.
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "core/GameMode.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/BattleWorldLink.h"
#include "screens/MenuGOs.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/Loading_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/Message_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/holders/ToastCustom_Gui.h"

namespace rf {

namespace {
// A toast takes 0.4 s to appear, stays 1.5 s and takes 0.4 s to leave, about 2.3 s in all. It
// fades only down to half opacity before its layer is hidden.
constexpr float kToastFade = 0.4f;
constexpr float kToastStay = 1.5f;
constexpr float kToastRestAlpha = 0.5f;
}  // namespace

bool Ui_Manager::SetUpScreenShown() const { return screen::IsShown(setUpArmy_Gui); }

// A missing holder is passed on as a null panel, as in the surrender, boss and tutorial panels
// below.
void Ui_Manager::ShowPreventTapPanel(bool shown) { screen::SetActive(setUpArmy_Gui ? setUpArmy_Gui->preventTapPanel : nullptr, shown); }

void Ui_Manager::HideGameOverScreen() { screen::Show(gameOver_Gui, false); }

// The battle world has its own pause switch, so it is told along with the clock. Only a scale of
// exactly 0 pauses it; every other value lets it run.
void Ui_Manager::SetTimeScale(float scale) {
    world().clock().SetTimeScale(scale);
    if (BattleWorldLink* link = battleWorldLink.Get()) link->SetPaused(scale == 0.0f);
}

// ---- battle screen -----------------------------------------------------------------------------

void Ui_Manager::Pause() {
    // The stick is cleared while leaving the battle screen, so an old deflection is not waiting
    // when play resumes.
    ResetJoysticks();
    whichGuiIsOpen = WhichGuiIsOpen::Pause_Gui;
    screen::Show(pause_Gui.Get(), true);
    screen::Show(game_Gui.Get(), false);
    if (GameController* g = gc) g->Pause(true);
    SetTimeScale(0.0f);
}

// Undoes Pause step by step. The pace the player chose is not touched by either: BattlePace
// answers 1 while the pause screen is open and gives the stored value, such as 4, once Game_Gui is
// back.
void Ui_Manager::Resume() {
    whichGuiIsOpen = WhichGuiIsOpen::Game_Gui;
    screen::Show(pause_Gui.Get(), false);
    screen::Show(game_Gui.Get(), true);
    if (GameController* g = gc) g->Pause(false);
    SetTimeScale(1.0f);
}

void Ui_Manager::Surrender() {
    whichGuiIsOpen = WhichGuiIsOpen::Game_Gui;
    screen::Show(pause_Gui.Get(), false);
    screen::Show(game_Gui.Get(), true);
    // Surrender can follow a pause, so time has to run again before the controller ends the
    // battle.
    SetTimeScale(1.0f);
    Level_Manager* lm = level_Manager;
    // In a custom battle giving up counts as a draw. In every other mode, and when there is no
    // level manager, it is a defeat.
    const bool custom = lm && lm->gameMode == GameMode::Custom;
    if (GameController* g = gc) g->RushGameOver(custom ? BattleResult::Draw : BattleResult::Defeat);
}

// Leaves the battle at once, without a fade. The order matters: the controller is reset while the
// battle world is still open, and the menu's objects return only after that world has closed.
void Ui_Manager::MainMenu() {
    if (Audio_Manager* a = audio_Manager) a->SwitchBackgroundMusic(BackgroundMusic::MENU);
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    HideGameOverScreen();
    screen::Show(pause_Gui.Get(), false);
    screen::Show(game_Gui.Get(), false);
    ShowMainGui(true);
    if (GameController* g = gc) g->ResetEverything();
    // The battle world goes; the main world's own controller is the one shown again.
    if (BattleWorldLink* link = battleWorldLink.Get()) link->Close();
    SetMenuGOs(true);
    if (Level_Manager* lm = level_Manager) lm->SetLevelDesign(LevelDesign::None);
    EpicLevelsBtnsLogic();
    ChangeCamera(CustomCameraType::Nothing);
    // Fades advance by frame time, so a scale left at 0 by the pause screen would freeze the next
    // one.
    SetTimeScale(1.0f);
}

void Ui_Manager::OpenSurrenderPanel() { screen::SetActive(game_Gui ? game_Gui->surrenderPanel : nullptr, true); }
void Ui_Manager::CloseSurrenderPanel() { screen::SetActive(game_Gui ? game_Gui->surrenderPanel : nullptr, false); }

void Ui_Manager::OpenInfoBossPanel() {
    screen::SetActive(shop_Gui ? shop_Gui->infoBossPanel : nullptr, true);
    whichGuiIsOpen = WhichGuiIsOpen::InfoBoss_Gui;
}

// Goes back to the shop without looking at what was open before, as the panel belongs to the
// shop's holder.
void Ui_Manager::CloseInfoBossPanel() {
    screen::SetActive(shop_Gui ? shop_Gui->infoBossPanel : nullptr, false);
    whichGuiIsOpen = WhichGuiIsOpen::Shop_Gui;
}

// ---- main menu ---------------------------------------------------------------------------------

void Ui_Manager::OpenTutorialPanel() {
    whichGuiIsOpen = WhichGuiIsOpen::Tutorial_Gui;
    screen::SetActive(main_Gui ? main_Gui->tutorialPanel : nullptr, true);
}

void Ui_Manager::CloseTutorialPanel() {
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    screen::SetActive(main_Gui ? main_Gui->tutorialPanel : nullptr, false);
}

void Ui_Manager::StartTutorial() {
    // Without a tutorial scene the loading layer would stay up for good: the offer just closes.
    if (!world().HasScene("TutorialScene")) {
        CloseTutorialPanel();
        return;
    }
    // The loading layer goes up before the load starts, so it covers the wait.
    screen::Show(loading_Gui.Get(), true);
    world().LoadSceneAsync("TutorialScene");
}

// Shows exactly one of the two buttons: play when unlocked, information when locked. With an
// unlock index of 10, nine completed levels are still locked and the tenth opens the epic levels.
void Ui_Manager::EpicLevelsBtnsLogic() {
    Main_Gui* m = main_Gui.Get();
    Level_Manager* lm = level_Manager;
    if (!m || !lm) return;
    const bool locked = lm->CountCompletedLevels() < lm->unlockEpicLevelsIndex;
    if (m->playEpicLevels_Btn) m->playEpicLevels_Btn->gameObject().SetActive(!locked);
    if (m->playEpicLevelsInfo_Btn) m->playEpicLevelsInfo_Btn->gameObject().SetActive(locked);
}

// The menu's camera sits under this object, so switching it off also takes that camera out of
// ViewCamera's choice.
void Ui_Manager::SetMenuGOs(bool on) {
    if (MenuGOs* menu = menuGOs.Get()) menu->gameObject().SetActive(on);
}

void Ui_Manager::SetMenuTroops(bool on) {
    if (MenuGOs* menu = menuGOs.Get()) menu->SetMenuTroops(on);
}

// ---- message box and toast ---------------------------------------------------------------------

void Ui_Manager::OpenMessage(const std::string& message) {
    // The screen under the box gets Back again when it closes.
    if (whichGuiIsOpen != WhichGuiIsOpen::Message_Gui) beforeMessage_ = whichGuiIsOpen;
    // A second message while the box is up leaves beforeMessage_ as it was, so closing still
    // returns to the screen under the first one and not to the box itself.
    whichGuiIsOpen = WhichGuiIsOpen::Message_Gui;
    Message_Gui* box = message_Gui.Get();
    screen::Show(box, true);
    screen::SetAlpha(box, 1.0f);
    if (box && box->Message_Txt) box->Message_Txt->text = message;
    // Draw only fills the record's result field; a message has no battle result.
    calls.push_back({"OpenMessage", BattleResult::Draw, message});
}

// A visible set-up screen takes precedence over the remembered value, so its own state is restored
// whatever was open when the message arrived.
void Ui_Manager::CloseMessage() {
    whichGuiIsOpen = SetUpScreenShown() ? WhichGuiIsOpen::SetUpArmy_Gui : beforeMessage_;
    screen::Show(message_Gui.Get(), false);
}

void Ui_Manager::OpenToast(const std::string& message) {
    // Recorded before the check below, so the call is noted even when there is no toast layer to
    // show it.
    calls.push_back({"OpenToast", BattleResult::Draw, message});
    ToastCustom_Gui* toast = toastCustom_Gui.Get();
    if (!toast || !toast->thisFadeGroup) return;
    screen::Show(toast, true);
    if (toast->toastMessage_Txt) toast->toastMessage_Txt->text = message;
    CanvasGroup& group = *toast->thisFadeGroup;
    TweenManager& tweens = world().system<TweenManager>();
    // Killed without completing: an earlier toast's pending close never runs.
    tweens.Kill(&group);
    // A toast that replaces another starts from clear again and gets its full time.
    group.SetAlpha(0.0f);
    tweens.Fade(group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, 1.0f, kToastFade)
        .SetEase(Ease::OutCirc)
        .OnComplete([this] { CloseToast(); });
}

// Starts the closing rather than closing at once: the fade waits out the stay time, and the layer
// is hidden when it ends. The tween runs on the same group that OpenToast kills, so a new toast
// also cancels a close that is still waiting.
void Ui_Manager::CloseToast() {
    ToastCustom_Gui* toast = toastCustom_Gui.Get();
    if (!toast || !toast->thisFadeGroup) return;
    CanvasGroup& group = *toast->thisFadeGroup;
    world().system<TweenManager>()
        .Fade(group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, kToastRestAlpha, kToastFade)
        .SetDelay(kToastStay)
        .SetEase(Ease::InCirc)
        .OnComplete([this] { screen::Show(toastCustom_Gui.Get(), false); });
}

// ---- Back --------------------------------------------------------------------------------------

void Ui_Manager::BackButton() {
    // The set-up screen has its own back button; a message over it is not closed by Back either.
    if (SetUpScreenShown()) return;
    // While any fade or transition runs, Back is silent, also those that keep the screen's value.
    if (TransitionRunning()) return;
    // Between leaves without calling Back; the other values reach the call at the end, with or
    // without an action of their own.
    switch (whichGuiIsOpen) {
        case WhichGuiIsOpen::Between: return;
        // Only raises a flag; nothing is shut down here.
        case WhichGuiIsOpen::CanQuit: quitRequested = true; break;
        case WhichGuiIsOpen::Tutorial_Gui: CloseTutorialPanel(); break;
        case WhichGuiIsOpen::Settings_Gui: CloseSettings(); break;
        case WhichGuiIsOpen::SetUpArmy_Gui: CloseSetUpArmy(); break;
        // Takes the same path as the resume method itself, so the controller, the clock and the
        // battle world all start again together.
        case WhichGuiIsOpen::Pause_Gui: Resume(); break;
        case WhichGuiIsOpen::InfoBoss_Gui: CloseInfoBossPanel(); break;
        case WhichGuiIsOpen::Message_Gui: CloseMessage(); break;
        // Screens without a case, such as the battle and the shop, change nothing here and go
        // straight to Back.
        default: break;
    }
    Back();
}

}  // namespace rf
