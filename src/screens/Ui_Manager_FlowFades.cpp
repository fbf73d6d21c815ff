// The fade transitions: the full-screen fade layer goes from clear to opaque in 0.25 s, the
// screens switch behind it, and it clears again in 0.25 s. Each phase advances once per frame by
// the game's frame time (nothing moves while paused). A routine started by name first stops its
// namesake, so a fade asked for again restarts from opacity 0.
#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "core/MathUtil.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Settings_Gui.h"

namespace rf {

namespace {

// Length of one phase in seconds. At 60 frames per second each frame adds about 0.067 to the
// progress, so a phase takes about 15 frames.
constexpr float kFadeDuration = 0.25f;

// What differs between the fades apart from the work in FadeSwitch: the routine's name, whether
// the open screen reads Between while it runs, and the screen reported at the end.
struct FadeKind {
    const char* name;
    bool setsBetween;
    WhichGuiIsOpen end;
};

// Indexed by the numeric value of Fade, so the rows must keep the order of that enum.
constexpr FadeKind kFades[] = {
    {"OpenSetUpArmy_CR", true, WhichGuiIsOpen::SetUpArmy_Gui},
    {"CloseSetUpArmy_CR", true, WhichGuiIsOpen::CanQuit},
    {"OpenSettings_CR", false, WhichGuiIsOpen::Settings_Gui},
    {"CloseSettings_CR", false, WhichGuiIsOpen::CanQuit},
    {"Restart_CR", false, WhichGuiIsOpen::SetUpArmy_Gui},
};

}  // namespace

void Ui_Manager::OpenSetUpArmy() { StartFade(Fade::OpenSetUpArmy); }
void Ui_Manager::CloseSetUpArmy() { StartFade(Fade::CloseSetUpArmy); }
void Ui_Manager::OpenSettings() { StartFade(Fade::OpenSettings); }
void Ui_Manager::CloseSettings() { StartFade(Fade::CloseSettings); }
void Ui_Manager::RunRestartFade() { StartFade(Fade::Restart); }

// fadesRunning_ counts the fades in progress. A stopped routine never reaches the decrement at its
// end, so its share is taken back here: asking twice for the settings goes 1, 0, 1. Fades with
// different names do not stop each other and are counted separately.
void Ui_Manager::StartFade(Fade fade) {
    const char* name = kFades[static_cast<int>(fade)].name;
    if (world().routines().IsRunning(this, RoutineScheduler::Intern(name))) {
        StopRoutine(name);
        --fadesRunning_;
    }
    ++fadesRunning_;
    StartRoutine(name, Fade_CR(fade));
}

// Covers the fades that leave whichGuiIsOpen unchanged until they end, which BackButton could not
// tell from an idle screen by that value alone.
bool Ui_Manager::TransitionRunning() const { return fadesRunning_ > 0 || flightRunning_; }

// Progress t runs from 0 to 1 twice, first to cover the screen and then to clear it, with one step
// per frame.
Routine Ui_Manager::Fade_CR(Fade fade) {
    const FadeKind& kind = kFades[static_cast<int>(fade)];
    Animation_Gui* layer = animation_Gui.Get();
    if (kind.setsBetween) whichGuiIsOpen = WhichGuiIsOpen::Between;
    screen::Show(layer, true);
    screen::SetAlpha(layer, 0.0f);
    const GameClock& clock = world().clock();
    float t = 0.0f;
    for (int phase = 0; phase < 2; ++phase) {
        for (;;) {
            if (t >= 1.0f) break;
            screen::SetAlpha(layer, phase == 0 ? Lerp(0.0f, 1.0f, t) : Lerp(1.0f, 0.0f, t));
            co_await NextFrame{};
            t += clock.deltaTime() / kFadeDuration;
        }
        if (phase == 0) {
            // The loop leaves before drawing t at 1 or above, so full opacity is set by hand. The
            // switch follows without waiting for a frame and stays hidden behind the layer.
            screen::SetAlpha(layer, 1.0f);
            FadeSwitch(fade);
            t = 0.0f;
        }
    }
    screen::SetAlpha(layer, 0.0f);
    screen::Show(layer, false);
    // Set only after the layer is gone, so until then the value is Between or the screen the fade
    // started from.
    whichGuiIsOpen = kind.end;
    --fadesRunning_;
}

// Runs once per fade, at full opacity, and does the whole exchange of screens in one go.
void Ui_Manager::FadeSwitch(Fade fade) {
    Level_Manager* lm = level_Manager;
    switch (fade) {
        case Fade::OpenSetUpArmy:
            screen::Show(main_Gui.Get(), false);
            SetMenuGOs(false);
            SetUpArmyPanel();
            OpenSetUpArmyPanel();
            ChangeCamera(CustomCameraType::Setup);
            break;
        case Fade::CloseSetUpArmy:
            ShowMainGui(true);
            SetMenuGOs(true);
            if (lm) lm->SetLevelDesign(LevelDesign::None);
            // Checked again on each return to the menu, since levels may have been completed in
            // the meantime.
            EpicLevelsBtnsLogic();
            CloseSetUpArmyPanel();
            ChangeCamera(CustomCameraType::Nothing);
            break;
        case Fade::OpenSettings:
            screen::Show(main_Gui.Get(), false);
            screen::Show(settings_Gui.Get(), true);
            RefreshOpenedSettings();
            // Settings hide only the menu's troops and leave the other menu objects on;
            // CloseSettings brings the troops back.
            SetMenuTroops(false);
            break;
        case Fade::CloseSettings:
            ShowMainGui(true);
            screen::Show(settings_Gui.Get(), false);
            SetMenuTroops(true);
            break;
        case Fade::Restart:
            HideGameOverScreen();
            OpenSetUpArmyPanel();
            if (GameController* g = gc) g->ResetEverything();
            Restart_GameMode();
            break;
    }
}

}  // namespace rf
