#pragma once
// The six troop categories of an army set-up screen: each a tab toggle and the panel of troop
// toggles it shows (melee, ranged, cavalry, heavy, special, epic, in that order). The main set-up
// screen and the tutorial's hold them alike.
#include "platform/GameObject.h"

namespace rf {

class LayoutBinder;
class Toggle;

struct TroopCategoryTabs {
    static constexpr int kCategories = 6;

    GameObject* meleePanel = nullptr;
    GameObject* rangedPanel = nullptr;
    GameObject* cavalryPanel = nullptr;
    GameObject* heavyPanel = nullptr;
    GameObject* specialPanel = nullptr;
    GameObject* epicPanel = nullptr;
    Toggle* Melee_Toggle = nullptr;
    Toggle* Ranged_Toggle = nullptr;
    Toggle* Cavalry_Toggle = nullptr;
    Toggle* Heavy_Toggle = nullptr;
    Toggle* Special_Toggle = nullptr;
    Toggle* Epic_Toggle = nullptr;

    // Binds the panels and the tabs by their field names.
    void BindCategories(LayoutBinder& b);
    // The panel and the tab of `category` (0-5; null outside).
    GameObject* Panel(int category) const;
    Toggle* Tab(int category) const;
};

}  // namespace rf
