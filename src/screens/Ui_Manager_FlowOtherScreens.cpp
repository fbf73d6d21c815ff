// What the screen flow itself does to the set-up and game-over screens: show them, ask whether
// the set-up screen shows, and the panel that swallows its touches while the camera flies back.
#include "screens/Ui_Manager.h"

#include "screens/SetUpArmy_Gui.h"
#include "screens/holders/ScreenLayer.h"

namespace rf {

bool Ui_Manager::SetUpScreenShown() const { return screen::IsShown(setUpArmy_Gui.Get()); }

void Ui_Manager::SetSetUpScreenShown(bool shown) { screen::Show(setUpArmy_Gui.Get(), shown); }

void Ui_Manager::WarmSetUpAndGameOver(bool on) { SetSetUpScreenShown(on); }  // the game over comes with its screen

void Ui_Manager::ShowPreventTapPanel(bool) {}

void Ui_Manager::HideGameOverScreen() {}

}  // namespace rf
