// The stat upgrade screen's opening (its panel fading in over 0.3 s under a clear fade layer that
// keeps taps off until it is done) and closing (the menu back on the next frame, no fade).
#include "core/MathUtil.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"

namespace rf {

namespace {
constexpr float kUpgradeFade = 0.3f;
}  // namespace

void Ui_Manager::OpenUpgradeScreen() { StartRoutine("OpenUpgradeStatsValues_CR", OpenUpgrade_CR()); }
void Ui_Manager::CloseUpgradeScreen() { StartRoutine("CloseUpgradeStatsValues_CR", CloseUpgrade_CR()); }

Routine Ui_Manager::OpenUpgrade_CR() {
    whichGuiIsOpen = WhichGuiIsOpen::Between;
    // The fade layer stays clear; shown over everything it takes the taps until the panel is in,
    // so the screen's back button cannot close it halfway.
    Animation_Gui* layer = animation_Gui.Get();
    screen::Show(layer, true);
    screen::SetAlpha(layer, 0.0f);
    UpgradeStatsValues_Gui* panel = upgradeStatsValues_Gui.Get();
    screen::Show(panel, true);
    screen::SetAlpha(panel, 0.0f);
    const GameClock& clock = world().clock();
    float t = 0.0f;
    while (t < 1.0f) {
        screen::SetAlpha(panel, Lerp(0.0f, 1.0f, t));
        co_await NextFrame{};
        t += clock.deltaTime() / kUpgradeFade;
    }
    screen::SetAlpha(panel, 1.0f);
    screen::Show(main_Gui.Get(), false);
    screen::Show(layer, false);
    SetMenuTroops(false);
    whichGuiIsOpen = WhichGuiIsOpen::UpgradeStatsValues_Gui;
}

Routine Ui_Manager::CloseUpgrade_CR() {
    whichGuiIsOpen = WhichGuiIsOpen::Between;
    SetMenuTroops(true);
    co_await NextFrame{};
    Main_Gui* menu = main_Gui.Get();
    screen::Show(menu, true);
    screen::SetAlpha(menu, 1.0f);
    screen::Show(upgradeStatsValues_Gui.Get(), false);
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
}

}  // namespace rf
