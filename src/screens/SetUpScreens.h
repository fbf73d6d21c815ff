#pragma once
// The set-up and game-over screens of the main world, from their built layouts: the two holders,
// the set-up screen's sliding panels and campaign bonuses, and the game-over screen's gem corner,
// handed to the screen flow manager. Binding problems go to `layouts` (the first one wins).
namespace rf {

class Audio_Manager;
class HolderLayouts;
class Ui_Manager;

// The holders this adds, as their files are named.
inline constexpr const char* kSetUpArmyHolder = "SetUpArmy_Gui";
inline constexpr const char* kGameOverHolder = "GameOver_Gui";

void AttachSetUpScreens(HolderLayouts& layouts, Ui_Manager& ui, Audio_Manager* audio);

}  // namespace rf
