/*
 * Connects the shop screen's buttons to the shop logic and the screen flow manager, and copies the
 * resulting state back into the screen. Bind has to run first, because Start attaches its
 * listeners to the controls Bind found. Presses then go out to the managers, while the display
 * comes back by two separate paths: UpdateView for the gem count and ShowShopModel for the boss
 * shown.
 */
#include "screens/ShopPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Shop_Manager.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/layout/LayoutBinder.h"
#include "tools/Constant.h"

namespace rf {

// The paths name elements inside the shop layout, so renaming one there means changing it here
// too.
void ShopPanel::Bind(LayoutBinder& b) {
    b.BindRoot(thisCanvas, thisTouchInput, thisFadeGroup);
    b.Bind("Next_Btn", next_Btn);
    b.Bind("Previous_Btn", previous_Btn);
    b.Bind("BuyPanel/Buy_Btn", buy_Btn);
    b.Bind("Consumables_BG/InfoBoss_Btn", infoBoss_Btn);
    b.Bind("InfoBossPanel/Info_Panel/InfoBossBack_Btn", infoBossBack_Btn);
    b.Bind("Back_Btn", back_Btn);
    b.Bind("Consumables_BG/Consumables_Txt", consumables_Txt);
    b.Bind("Consumables_BG/AddGem_Btn", addGemBtn);
}

// A missing button is skipped. The handlers read the manager pointers when pressed, not now, so a
// manager assigned after Start still works; until then a press does nothing.
void ShopPanel::Start() {
    auto bind = [](Button* button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    };
    bind(back_Btn, [this] { ClosePanel(); });
    bind(next_Btn, [this] { if (shop_Manager) shop_Manager->ChooseNext(); });
    bind(previous_Btn, [this] { if (shop_Manager) shop_Manager->ChoosePrevious(); });
    bind(buy_Btn, [this] { if (shop_Manager) shop_Manager->BuyPlayer(); });
    bind(infoBoss_Btn, [this] { if (_uiManager) _uiManager->OpenInfoBossPanel(); });
    bind(infoBossBack_Btn, [this] { if (_uiManager) _uiManager->CloseInfoBossPanel(); });
    GemCounter::BindVideoReward(addGemBtn, world(), kVideoGems);
    // The callback captures this panel, which is why OnDestroy stops the counter.
    gems_.Start(world(), [this] { UpdateView(); });
    // Draws the starting state, but returns without drawing if the shop logic or its screen is not
    // assigned yet; in that case it must be called again later.
    ShowShopModel();
}

void ShopPanel::OnDestroy() { gems_.Stop(); }

// The host state changes even when neither manager is assigned. The lock check comes before the
// screen opens, so the opening starts from a current lock state.
void ShopPanel::OpenPanel() {
    Constant::In(world()).changeState(kShopState);
    if (shop_Manager) shop_Manager->CheckIfBossIsLocked();
    if (_uiManager) _uiManager->OpenShopScreen();
}

void ShopPanel::ClosePanel() {
    if (_uiManager) _uiManager->CloseShopScreen();
}

// Reads the total from the game model each time instead of tracking changes, so repeated calls do
// no harm.
void ShopPanel::UpdateView() {
    if (consumables_Txt) consumables_Txt->text = std::to_string(GetGameModel(world()).Consumables());
}

// Copies one way, from model to screen, and leaves the gem count to UpdateView. Controls absent
// from the layout are skipped one by one.
void ShopPanel::ShowShopModel() {
    if (!shop_Manager || !shop_Gui) return;
    const ShopGui& m = shop_Manager->gui;
    Shop_Gui& s = *shop_Gui;
    screen::SetActive(s.buyPanel, m.buyPanelActive);
    if (s.price_Txt) s.price_Txt->text = m.priceText;
    if (s.previous_Btn) s.previous_Btn->interactable = m.previousInteractable;
    if (s.next_Btn) s.next_Btn->interactable = m.nextInteractable;
    // Pairs each text with the address of its model string, so nothing is copied until the loop.
    // To show another statistic, add a pair here.
    const std::pair<Text*, const std::string*> texts[] = {
        {s.troopBossInfo_Txt, &m.bossTexts.info},
        {s.troopBossHealth_Txt, &m.bossTexts.health},
        {s.troopBossDamage_Txt, &m.bossTexts.damage},
        {s.troopBossAttackSpeed_Txt, &m.bossTexts.attackSpeed},
        {s.troopBossMovementSpeed_Txt, &m.bossTexts.movementSpeed},
        {s.troopBossHitDistance_Txt, &m.bossTexts.hitDistance},
        {s.troopBossPenetration_Txt, &m.bossTexts.penetration},
    };
    for (const auto& [text, value] : texts)
        if (text) text->text = *value;
}

}  // namespace rf
