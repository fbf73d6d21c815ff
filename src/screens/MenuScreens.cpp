/*
 * Puts controllers on screens that are already built and ties them to the managers. It reads the
 * screens and the shop manager from the Ui_Manager, so those references have to be filled in
 * first. A screen that is absent is skipped and the others are still attached.
 */
#include "screens/MenuScreens.h"

#include "platform/GameObject.h"
#include "progress/Shop_Manager.h"
#include "screens/MainPanel.h"
#include "screens/ShopGOs.h"
#include "screens/ShopPanel.h"
#include "screens/Ui_Manager.h"
#include "screens/UpgradeStatsValuesPanel.h"
#include "screens/holders/LevelStats_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/Settings_Gui.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"
#include "screens/layout/HolderLayouts.h"

namespace rf {

namespace {

void AttachShop(World& w, HolderLayouts& layouts, Ui_Manager& ui) {
    Shop_Gui* screen = ui.shop_Gui.Get();
    if (!screen) return;
    ShopPanel& panel = screen->gameObject().AddComponent<ShopPanel>();
    LayoutBinder b = layouts.Binder("Shop_Gui");
    panel.Bind(b);
    panel._uiManager = &ui;
    panel.shop_Gui = screen;
    ui._shopPanel = &panel;
    Shop_Manager* shop = ui.shop_Manager.Get();
    panel.shop_Manager = shop;
    // Without a shop manager the panel stays bound to its layout, but no stage is built and
    // nothing refreshes it.
    if (!shop) return;
    // The callback holds the panel by reference, so it must not be called once the panel is gone.
    shop->onGuiChanged = [&panel] { panel.ShowShopModel(); };
    shop->ShopGOs = &ShopGOs::Build(w).gameObject();
}

void AttachUpgrades(HolderLayouts& layouts, Ui_Manager& ui, Level_Manager& lm) {
    UpgradeStatsValues_Gui* screen = ui.upgradeStatsValues_Gui.Get();
    if (!screen) return;
    screen->failBuyTarget = layouts.theme().ColorOf("danger");
    UpgradeStatsValuesPanel& panel = screen->gameObject().AddComponent<UpgradeStatsValuesPanel>();
    LayoutBinder b = layouts.Binder("UpgradeStatsValues_Gui");
    panel.Bind(b);
    panel._uiManager = &ui;
    panel.level_Manager = &lm;
    panel.grid = screen;
    ui._upgradeStatsValuesPanel = &panel;
}

void AttachMainPanel(HolderLayouts& layouts) {
    HolderLayout* menu = layouts.Find("Main_Gui");
    // The controller goes on the corner object inside the menu layout, not on the layout's root,
    // while its paths are still bound from the root.
    GameObject* corner = menu ? menu->Find("MainPanel") : nullptr;
    if (!corner) return;
    MainPanel& panel = corner->AddComponent<MainPanel>();
    LayoutBinder b = layouts.Binder("Main_Gui");
    b.Bind("MainPanel/_gemsText", panel._gemsText);
    b.Bind("MainPanel/_rewardBtn", panel._rewardBtn);
}

}  // namespace

void AttachMenuScreens(World& w, HolderLayouts& layouts, Ui_Manager& ui, Level_Manager& lm) {
    AttachShop(w, layouts, ui);
    AttachUpgrades(layouts, ui, lm);
    AttachMainPanel(layouts);
    LevelStats_Gui* grid = ui.levelStats_Gui.Get();
    Settings_Gui* settings = ui.settings_Gui.Get();
    if (grid) {
        grid->completedColor = layouts.theme().ColorOf("success");
        grid->incompletedColor = layouts.theme().ColorOf("panelRaised");
    }
    // The grid moves only when both screens and the tab's content exist; otherwise it stays where
    // its own layout put it.
    if (grid && settings && settings->levelstatsContent) grid->PlaceIn(*settings->levelstatsContent);
}

}  // namespace rf
