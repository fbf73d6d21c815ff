#pragma once
// The settings, shop and upgrade screens of the main world, from their built layouts: the
// controllers on the shop and upgrade screens' objects, the main menu's gem corner, the shop's
// stage with its camera, and the statistics grid placed in the settings screen's second tab.
// Binding problems go to `layouts` (the first one wins).
namespace rf {

class HolderLayouts;
class Level_Manager;
class Ui_Manager;
class World;

void AttachMenuScreens(World& world, HolderLayouts& layouts, Ui_Manager& ui, Level_Manager& lm);

}  // namespace rf
