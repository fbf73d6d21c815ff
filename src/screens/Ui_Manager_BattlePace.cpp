// The battle's pace and the battle screen's keys. The pace is how many battle frames run per
// main-world frame: the battle world steps the same fixed frames at any pace, so its result never
// depends on it, only how soon a player sees it.
#include "audio/Audio_Manager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "tools/ScreenShotsManager.h"

namespace rf {

namespace {

struct PaceControl {
    Toggle* Game_Gui::*toggle;
    float pace;
    Key key;
};

constexpr PaceControl kPaces[] = {
    {&Game_Gui::pace025_Toggle, 0.25f, Key::Num1},
    {&Game_Gui::pace1_Toggle, 1.0f, Key::Num2},
    {&Game_Gui::pace2_Toggle, 2.0f, Key::Num3},
    {&Game_Gui::pace4_Toggle, 4.0f, Key::Num4},
};

}  // namespace

float Ui_Manager::BattlePace() const { return whichGuiIsOpen == WhichGuiIsOpen::Game_Gui ? battlePace : 1.0f; }

void Ui_Manager::SetBattlePace(float pace) {
    battlePace = pace;
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    for (const PaceControl& p : kPaces)
        if (Toggle* t = g->*p.toggle; t && p.pace == pace) t->SetIsOnWithoutNotify(true);
}

void Ui_Manager::InitPaceToggles() {
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    SetBattlePace(1.0f);  // before the listeners: nothing runs or sounds at start
    for (const PaceControl& p : kPaces)
        if (Toggle* t = g->*p.toggle)
            t->onValueChanged.AddListener([this, pace = p.pace](bool on) {
                if (!on) return;  // the group turns the previous one off first
                battlePace = pace;
                if (Audio_Manager* a = audio_Manager) a->MenuClick();
            });
}

void Ui_Manager::BattleKeys(const InputSystem& input) {
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    // The screen is read once: a Space that pauses does not resume in the same frame.
    const WhichGuiIsOpen open = whichGuiIsOpen;
    // With the store picture tool at work Space takes pictures instead.
    if (input.GetKeyDown(Key::Space) && !ScreenShotsManager::TakesSpace(world())) {
        if (open == WhichGuiIsOpen::Game_Gui && g->pause_Btn) g->pause_Btn->Press();
        else if (open == WhichGuiIsOpen::Pause_Gui && pause_Gui && pause_Gui->resume_Btn) pause_Gui->resume_Btn->Press();
    }
    if (open != WhichGuiIsOpen::Game_Gui) return;
    for (const PaceControl& p : kPaces)
        if (Toggle* t = g->*p.toggle; t && input.GetKeyDown(p.key) && t->IsInteractable()) t->SetIsOn(true);
}

}  // namespace rf
