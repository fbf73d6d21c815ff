#include "screens/SetUpKeys.h"

#include "army/Level_Manager.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/ScreenLayer.h"

namespace rf {

void SetUpKeys::Update() {
    Ui_Manager* ui = ui_Manager;
    const InputSystem* input = world().findSystem<InputSystem>();
    if (!ui || !input) return;
    const bool setUp = ui->whichGuiIsOpen == WhichGuiIsOpen::SetUpArmy_Gui;
    const bool over = ui->whichGuiIsOpen == WhichGuiIsOpen::Between && screen::IsShown(ui->gameOver_Gui) &&
                      screen::Alpha(ui->gameOver_Gui) >= 1.0f;
    if ((setUp || over) && input->GetKeyDown(Key::F5)) ui->ExportPlacement();
    Level_Manager* lm = ui->level_Manager;
    if (setUp && lm && lm->gameMode == GameMode::Custom && input->GetKeyDown(Key::M)) {
        lm->MirrorArmy();
        ui->SetAvailableTexts();
    }
}

}  // namespace rf
