/*
 * Polls the keyboard every frame and turns presses into calls on the screen flow manager and the
 * army manager. The open screen decides which keys count, and no state is kept between frames.
 */
#include "screens/SetUpKeys.h"

#include "army/Level_Manager.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "screens/Ui_Manager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "screens/holders/ScreenLayer.h"

namespace rf {

void SetUpKeys::Update() {
    Ui_Manager* ui = ui_Manager;
    const InputSystem* input = world().findSystem<InputSystem>();
    if (!ui || !input) return;
    const bool setUp = ui->whichGuiIsOpen == WhichGuiIsOpen::SetUpArmy_Gui;
    // Between alone is not enough, so the game-over screen must also be shown and fully faded in:
    // at alpha 0.9 F5 still does nothing.
    const bool over = ui->whichGuiIsOpen == WhichGuiIsOpen::Between && screen::IsShown(ui->gameOver_Gui) &&
                      screen::Alpha(ui->gameOver_Gui) >= 1.0f;
    if ((setUp || over) && input->GetKeyDown(Key::F5)) ui->ExportPlacement();
    Level_Manager* lm = ui->level_Manager;
    if (setUp && lm && lm->gameMode == GameMode::Custom && input->GetKeyDown(Key::M)) {
        lm->MirrorArmy();
        // Runs after the mirror so that the set-up texts are worked out from the changed armies.
        ui->SetAvailableTexts();
    }
    // F6 presses the set-up screen's design button (Custom: the next field of the cycle).
    if (setUp && input->GetKeyDown(Key::F6) && ui->setUpArmy_Gui)
        if (Button* design = ui->setUpArmy_Gui->changeLevelDesign_Btn; design && design->gameObject().activeInHierarchy()) design->Press();
}

}  // namespace rf
