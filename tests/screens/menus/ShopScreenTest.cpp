// The boss shop as a player meets it: the opening and its timing, Back on the shop and on the
// boss information panel, paging, a refused and a done purchase, the gem buttons, and the flash
// of a refused tap on a locked boss.
#include "platform/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/Transform.h"
#include "platform/ui/Toggle.h"
#include "progress/GameModelChangedEvent.h"
#include "progress/Prefs_Players.h"
#include "progress/Shop_Manager.h"
#include "screens/MenuGOs.h"
#include "screens/ShopGOs.h"
#include "screens/ShopPanel.h"
#include "screens/UpgradeStatsValuesPanel.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/menus/MenusFixture.h"
#include "tools/Constant.h"

namespace rf::test {
namespace {

class ShopScreen : public MenusFixture {
protected:
    Shop_Gui& S() { return *ui->shop_Gui; }
    Shop_Manager& M() { return *ui->shop_Manager; }
    PlayersSetUp& Boss(int i) { return M().prefs_Players->Players_SetUp[static_cast<std::size_t>(i)]; }
    void OpenShop() {
        Tap(*ui->main_Gui->shop_Btn);
        Seconds(0.65f);
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui);
    }
};

TEST_F(ShopScreen, OpeningReportsStateSevenRefreshesTheLockThenFadesInAboutSixTenths) {
    PastWarmUp();
    Animation_Gui* layer = ui->animation_Gui.Get();
    ASSERT_TRUE(S().buyPanel->activeSelf());
    Boss(0).status = "unlocked";  // changed behind the screen's back: the opening must look again
    Tap(*ui->main_Gui->shop_Btn);
    EXPECT_EQ(Constant::In(world()).state, ShopPanel::kShopState);
    EXPECT_FALSE(S().buyPanel->activeSelf());  // before the fade has moved
    EXPECT_TRUE(screen::IsShown(layer));
    EXPECT_LT(screen::Alpha(layer), 0.1f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);  // no Between

    // Back during the opening neither quits nor sounds.
    const int backs = CountSounds("MenuBack");
    PressBack();
    EXPECT_FALSE(ui->quitRequested);
    EXPECT_EQ(CountSounds("MenuBack"), backs);

    Seconds(0.3f);  // past the first phase: the screens switched behind the opaque layer
    EXPECT_FALSE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_TRUE(screen::IsShown(&S()));
    EXPECT_TRUE(M().ShopGOs->activeSelf());
    EXPECT_FALSE(ui->menuGOs->gameObject().activeSelf());
    EXPECT_NE(ui->whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui);
    Seconds(0.3f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui);
    EXPECT_FALSE(screen::IsShown(layer));
    // The window draws from the shop camera, on the stage with the boss shown.
    EXPECT_EQ(Camera::main(world()), M().ShopGOs->GetComponent<ShopGOs>()->shopCamera.Get());
    ASSERT_EQ(M().Players.size(), 8u);
    for (std::size_t i = 0; i < M().Players.size(); ++i) EXPECT_EQ(M().Players[i]->activeSelf(), i == 0) << i;

    // On the shop Back only sounds.
    PressBack();
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui);
    EXPECT_EQ(CountSounds("MenuBack"), backs + 1);
    EXPECT_FALSE(ui->quitRequested);
}

TEST_F(ShopScreen, PagingTheInformationPanelAndTheWayBack) {
    PastWarmUp();
    OpenShop();
    EXPECT_FALSE(S().previous_Btn->interactable);
    EXPECT_EQ(S().price_Txt->text, "3000");
    Tap(*S().next_Btn);
    EXPECT_EQ(M().currentIndex, 1);
    EXPECT_TRUE(S().previous_Btn->interactable);
    EXPECT_TRUE(M().Players[1]->activeSelf());
    EXPECT_FALSE(M().Players[0]->activeSelf());
    EXPECT_EQ(S().price_Txt->text, "3500");

    Tap(*S().infoBoss_Btn);
    EXPECT_TRUE(S().infoBossPanel->activeSelf());
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::InfoBoss_Gui);
    EXPECT_FALSE(S().troopBossInfo_Txt->text.empty());
    EXPECT_FALSE(S().troopBossHealth_Txt->text.empty());
    PressBack();
    EXPECT_FALSE(S().infoBossPanel->activeSelf());
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui);
    Tap(*S().infoBoss_Btn);
    Tap(*S().infoBossBack_Btn);
    EXPECT_FALSE(S().infoBossPanel->activeSelf());

    // The shop's back button closes it silently, with the same 0.3 s phases.
    const int backs = CountSounds("MenuBack");
    Tap(*S().back_Btn);
    Seconds(0.65f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    EXPECT_TRUE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_FALSE(screen::IsShown(&S()));
    EXPECT_FALSE(M().ShopGOs->activeSelf());
    EXPECT_TRUE(ui->menuGOs->gameObject().activeSelf());
    EXPECT_EQ(CountSounds("MenuBack"), backs);
    EXPECT_EQ(M().currentIndex, 1);  // kept for the next visit
}

TEST_F(ShopScreen, APurchaseRefusedThenDoneAfterTheGemButton) {
    PastWarmUp();
    OpenShop();
    ASSERT_EQ(Gems().Consumables(), 250);
    Tap(*S().buy_Btn);
    EXPECT_EQ(ui->calls.back().detail, "你需要更多钻石");
    EXPECT_EQ(CountSounds("BossBuyFailed"), 1);
    EXPECT_EQ(Gems().Consumables(), 250);
    EXPECT_FALSE(Boss(0).IsUnlocked());

    for (int i = 0; i < 3; ++i) Tap(*ui->_shopPanel->addGemBtn);
    EXPECT_EQ(Gems().Consumables(), 3250);
    EXPECT_EQ(ui->_shopPanel->consumables_Txt->text, "3250");
    Tap(*S().buy_Btn);
    EXPECT_EQ(CountSounds("BossBuySucceed"), 1);
    EXPECT_EQ(Gems().Consumables(), 250);
    EXPECT_EQ(prefs.GetString("Spartan"), "unlocked");
    EXPECT_FALSE(S().buyPanel->activeSelf());
    EXPECT_EQ(ui->_shopPanel->consumables_Txt->text, "250");
    // The set-up screen's toggle of the bought boss is usable, its lock gone; the next boss's
    // lock still answers a tap with the flash of its toggle, "已上锁" and the failure sound.
    ASSERT_NE(Boss(0).toggle, nullptr);
    EXPECT_TRUE(Boss(0).toggle->interactable);
    EXPECT_FALSE(Boss(0).lockPanel->activeSelf());
    ASSERT_NE(Boss(1).lockPanel, nullptr);
    EXPECT_TRUE(Boss(1).lockPanel->activeSelf());
    Image* locked = Boss(1).toggle->gameObject().GetComponent<Image>();
    const Color rest = locked->color;
    Transform* lockButton = Boss(1).lockPanel->transform().Find("LockClick_Btn");
    ASSERT_NE(lockButton, nullptr);
    // The set-up screen is not open (its boss tab hidden): the lock button's own listeners run.
    ASSERT_GT(lockButton->gameObject().GetComponent<Button>()->onClick.Invoke(), 0);
    EXPECT_EQ(ui->calls.back().detail, "已上锁");
    EXPECT_EQ(CountSounds("BossBuyFailed"), 2);
    EXPECT_TRUE(ui->IsRoutineRunning("FailBuy_CR"));
    EXPECT_NE(locked->color, rest);
    Seconds(0.4f);
    EXPECT_EQ(locked->color, rest);
}

TEST_F(ShopScreen, EitherGemButtonAdds1000AndOneChangeUpdatesEveryCounter) {
    PastWarmUp();
    int events = 0;
    auto handle = GetArchitecture(world()).RegisterEvent<GameModelChangedEvent>([&](const GameModelChangedEvent&) { ++events; });
    struct Case {
        const char* name;
        Button* button;
    } cases[] = {{"shop", ui->_shopPanel->addGemBtn}, {"upgrades", ui->_upgradeStatsValuesPanel->_addGemBtn}};
    for (const Case& c : cases) {
        const int before = Gems().Consumables();
        events = 0;
        // Pressed as its screen's button (the screen need not show for the reward).
        c.button->Press();
        EXPECT_EQ(Gems().Consumables(), before + 1000) << c.name;
        EXPECT_EQ(events, 1) << c.name;
        const std::string shown = std::to_string(before + 1000);
        EXPECT_EQ(ui->_shopPanel->consumables_Txt->text, shown) << c.name;
        EXPECT_EQ(ui->_upgradeStatsValuesPanel->consumables_Txt->text, shown) << c.name;
        EXPECT_EQ(ui->main_Gui->gems_Txt->text, shown) << c.name;
    }
    // The menu's own video pays 2000.
    const int before = Gems().Consumables();
    GameObject* reward = UiInput::Find(world(), "MainPanel/_rewardBtn");
    ASSERT_NE(reward, nullptr);
    Tap(*reward->GetComponent<Button>());
    EXPECT_EQ(Gems().Consumables(), before + 2000);
    handle.UnRegister();
}

}  // namespace
}  // namespace rf::test
