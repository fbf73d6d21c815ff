// The boss shop's opening and closing on the fade layer, the boss information panel's way there
// and back, and the two colour flashes that answer a refused purchase or upgrade.
#include "audio/Audio_Manager.h"
#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "progress/Shop_Manager.h"
#include "screens/ShopPanel.h"
#include "screens/Ui_Manager.h"
#include "screens/UpgradeStatsValuesPanel.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Shop_Gui.h"
#include "screens/holders/UpgradeStatsValues_Gui.h"

namespace rf {

namespace {
constexpr float kShopFade = 0.3f;
constexpr float kFlashHalf = 0.15f;
}  // namespace

void Ui_Manager::InitMenuShopButtons() {
    Main_Gui* m = main_Gui.Get();
    if (!m) return;
    if (m->shop_Btn) m->shop_Btn->onClick.AddListener([this] {
        if (ShopPanel* shop = _shopPanel.Get()) shop->OpenPanel();
        PlayMenuClick();
    });
    if (m->upgradeStatsValues_Btn) m->upgradeStatsValues_Btn->onClick.AddListener([this] {
        if (UpgradeStatsValuesPanel* upgrades = _upgradeStatsValuesPanel.Get()) upgrades->OpenPanel();
        PlayMenuClick();
    });
    screen::SetActive(m->crossPromotion_Btn ? &m->crossPromotion_Btn->gameObject() : nullptr, false);
}

// ---- shop ---------------------------------------------------------------------------------------

void Ui_Manager::OpenShopScreen() {
    ++fadesRunning_;
    StartRoutine("OpenShop_CR", ShopFade_CR(true));
}

void Ui_Manager::CloseShopScreen() {
    ++fadesRunning_;
    StartRoutine("CloseShop_CR", ShopFade_CR(false));
}

Routine Ui_Manager::ShopFade_CR(bool open) {
    // Like the screen fades, with 0.3 s phases and no Between; it counts as a transition, so Back
    // is silent until it ends.
    Animation_Gui* layer = animation_Gui.Get();
    screen::Show(layer, true);
    screen::SetAlpha(layer, 0.0f);
    const GameClock& clock = world().clock();
    float t = 0.0f;
    for (int phase = 0; phase < 2; ++phase) {
        while (t < 1.0f) {
            screen::SetAlpha(layer, phase == 0 ? Lerp(0.0f, 1.0f, t) : Lerp(1.0f, 0.0f, t));
            co_await NextFrame{};
            t += clock.deltaTime() / kShopFade;
        }
        if (phase == 0) {
            screen::SetAlpha(layer, 1.0f);
            ShopSwitch(open);
            t = 0.0f;
        }
    }
    screen::SetAlpha(layer, 0.0f);
    screen::Show(layer, false);
    whichGuiIsOpen = open ? WhichGuiIsOpen::Shop_Gui : WhichGuiIsOpen::CanQuit;
    --fadesRunning_;
}

void Ui_Manager::ShopSwitch(bool open) {
    ShowMainGui(!open);
    screen::Show(shop_Gui.Get(), open);
    SetMenuGOs(!open);
    Shop_Manager* shop = shop_Manager.Get();
    screen::SetActive(shop ? shop->ShopGOs.Get() : nullptr, open);
}

// ---- flashes ------------------------------------------------------------------------------------

void Ui_Manager::FailBuyShop(Image* image) {
    calls.push_back({"FailBuyShop"});
    if (!image) return;
    // From the picture's own colour, so the flash leaves no tint on a coloured toggle.
    // A tap again during its flash restarts it from the colour it had before the first.
    if (failBuyImage_.Get() == image && IsRoutineRunning("FailBuy_CR")) StopRoutine("FailBuy_CR");
    else failBuyRest_ = image->color;
    failBuyImage_ = image;
    StartRoutine("FailBuy_CR", Flash_CR(image, failBuyRest_, Color::Red()));
}

void Ui_Manager::CheckUpgradeDone(bool done, Image* image) {
    calls.push_back({"CheckUpgradeDone", BattleResult::Draw, done ? "true" : "false"});
    Audio_Manager* audio = audio_Manager;
    if (done) {
        if (audio) audio->UpgradeSucceed();
        return;
    }
    UpgradeStatsValues_Gui* g = upgradeStatsValues_Gui.Get();
    if (image && g) StartRoutine("FailUpgrade_CR", Flash_CR(image, g->failBuyStart, g->failBuyTarget));
    if (audio) audio->UpgradeFailed();
}

Routine Ui_Manager::Flash_CR(Image* image, Color from, Color to) {
    // One write per frame; the frame in which t passes 1 writes the end colour exactly, and the
    // routine ends in the frame after the way back reached the start colour.
    const GameClock& clock = world().clock();
    Ref<Image> target = image;
    for (int half = 0; half < 2; ++half) {
        const Color a = half == 0 ? from : to;
        const Color b = half == 0 ? to : from;
        float t = 0.0f;
        while (t < 1.0f) {
            t += clock.deltaTime() / kFlashHalf;
            // At the end the colour itself: a + (b - a) * 1 can miss b by a rounding step, which
            // would leave a tint.
            if (Image* i = target.Get()) i->color = t >= 1.0f ? b : Color::Lerp(a, b, t);
            co_await NextFrame{};
        }
    }
}

}  // namespace rf
