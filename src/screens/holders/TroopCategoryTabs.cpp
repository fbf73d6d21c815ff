/*
 * Fills twelve fields from a built layout, then lets callers reach them by category number instead
 * of by name. Panel and Tab each build a small array from the fields on every call, so they follow
 * whatever the binder last stored, null included.
 */
#include "screens/holders/TroopCategoryTabs.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void TroopCategoryTabs::BindCategories(LayoutBinder& b) {
    b.Bind("meleePanel", meleePanel);
    b.Bind("rangedPanel", rangedPanel);
    b.Bind("cavalryPanel", cavalryPanel);
    b.Bind("heavyPanel", heavyPanel);
    b.Bind("specialPanel", specialPanel);
    b.Bind("epicPanel", epicPanel);
    b.Bind("Melee_Toggle", Melee_Toggle);
    b.Bind("Ranged_Toggle", Ranged_Toggle);
    b.Bind("Cavalry_Toggle", Cavalry_Toggle);
    b.Bind("Heavy_Toggle", Heavy_Toggle);
    b.Bind("Special_Toggle", Special_Toggle);
    b.Bind("Epic_Toggle", Epic_Toggle);
}

GameObject* TroopCategoryTabs::Panel(int category) const {
    // The order here is the category numbering and must match the list in Tab: 2 gives
    // cavalryPanel here and Cavalry_Toggle there.
    GameObject* const panels[kCategories] = {meleePanel, rangedPanel, cavalryPanel, heavyPanel, specialPanel, epicPanel};
    return category >= 0 && category < kCategories ? panels[category] : nullptr;
}

Toggle* TroopCategoryTabs::Tab(int category) const {
    Toggle* const tabs[kCategories] = {Melee_Toggle, Ranged_Toggle, Cavalry_Toggle, Heavy_Toggle, Special_Toggle, Epic_Toggle};
    return category >= 0 && category < kCategories ? tabs[category] : nullptr;
}

}  // namespace rf
