// The screen flow as a player meets it: the first start, the warm-up, the fades, Back on every
// screen, the message box and the toast.
#include <cctype>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "screens/holders/Animation_Gui.h"
#include "screens/holders/Loading_Gui.h"
#include "screens/holders/Main_Gui.h"
#include "screens/holders/Message_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "screens/holders/ScreenLayer.h"
#include "screens/holders/Settings_Gui.h"
#include "screens/holders/ToastCustom_Gui.h"
#include "screens/flow/MainWorldFixture.h"

namespace rf::test {
namespace {

// Runs the main world from its first frame and acts as the player does, through the manager's
// calls, queued keys and hit tests, then reads back which layer is shown, how opaque it is and
// which screen whichGuiIsOpen names. Those three are separate: a layer can be shown at alpha 0,
// and the screen value can change before or after a fade. Timed steps count frames of 1/60 s, so
// the waits here go with the lengths of the fades and of the toast. The Back key is tested by one
// body over a table of screens.
class ScreenFlow : public MainWorldFixture {};

TEST_F(ScreenFlow, AFreshInstallShows250GemsOnTheMenu) {
    PastWarmUp();
    EXPECT_EQ(GetGameModel(world()).Consumables(), 250);
    EXPECT_EQ(ui->main_Gui->gems_Txt->text, "250");
    // The default of -1 tells a value that was never written from the 0 the first start stores.
    EXPECT_EQ(prefs.GetInt("RunOnlyOnce", -1), 0);
}

TEST_F(ScreenFlow, TheLoadingLayerTakesTheMenusTapsUntilTheWarmUpEnds) {
    // Two frames in, the warm-up is still going on.
    Frames(2);
    GameObject& campaign = ui->main_Gui->playLevels_Btn->gameObject();
    // Every screen is enabled and invisible, the loading layer opaque over them.
    EXPECT_TRUE(screen::IsShown(ui->settings_Gui.Get()));
    EXPECT_EQ(screen::Alpha(ui->settings_Gui.Get()), 0.0f);
    EXPECT_EQ(screen::Alpha(ui->loading_Gui.Get()), 1.0f);
    EXPECT_TRUE(TapLandsOn(campaign, *ui->loading_Gui));

    // Gives the warm-up at most 60 frames, one second, and stops as soon as it ends, so the checks
    // below see the state right after it.
    for (int i = 0; i < 60 && ui->WarmingUp(); ++i) Frames(1);
    ASSERT_FALSE(ui->WarmingUp());
    EXPECT_FALSE(screen::IsShown(ui->settings_Gui.Get()));
    EXPECT_FALSE(screen::IsShown(ui->loading_Gui.Get()));
    // The warm-up made the hidden screens clear; their alpha must be back at 1, or a screen opened
    // later would be there but invisible.
    EXPECT_EQ(screen::Alpha(ui->settings_Gui.Get()), 1.0f);
    EXPECT_TRUE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_FALSE(ui->setUpJoystickLayer->activeInHierarchy());  // the set-up's battlefield layers
    EXPECT_FALSE(ui->setUpTouchLayer->activeInHierarchy());
    ASSERT_NE(TapTarget(campaign), nullptr);
    // Compares the object itself, so a label or a layer over the button that took the tap would
    // fail.
    EXPECT_EQ(&TapTarget(campaign)->gameObject(), &campaign);
}

TEST_F(ScreenFlow, AFadeAskedForAgainMidWayRestartsFromClear) {
    PastWarmUp();
    Animation_Gui* layer = ui->animation_Gui.Get();
    ui->OpenSettings();
    Frames(9);  // 8 frames of 1/60 s into the 0.25 s fade in
    const float midway = screen::Alpha(layer);
    // 8 frames are 0.133 s, and 0.133 / 0.25 is about 0.53, which lies inside these bounds.
    EXPECT_GT(midway, 0.4f);
    EXPECT_LT(midway, 0.7f);
    ui->OpenSettings();
    Frames(1);
    // One frame adds about 0.07 to the alpha. A fade that carried on from midway would stand near
    // 0.6, so a value under 0.1 shows that it began again.
    EXPECT_LT(screen::Alpha(layer), 0.1f);
    // While the layer shows it takes every tap, even the menu's.
    EXPECT_TRUE(TapLandsOn(ui->main_Gui->settings_Btn->gameObject(), *layer));
    Seconds(0.55f);
    EXPECT_FALSE(screen::IsShown(layer));
    EXPECT_TRUE(screen::IsShown(ui->settings_Gui.Get()));
    EXPECT_FALSE(screen::IsShown(ui->main_Gui.Get()));
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Settings_Gui);
}

TEST_F(ScreenFlow, ASecondToastGetsItsFullTimeAndTheFirstsCloseNeverRuns) {
    PastWarmUp();
    ToastCustom_Gui* toast = ui->toastCustom_Gui.Get();
    ui->OpenToast("一");
    Seconds(1.0f);
    ui->OpenToast("二");
    // The first toast was up a moment ago, so 0 right after the call shows that the second one
    // starts its own fade from clear.
    EXPECT_EQ(screen::Alpha(toast), 0.0f);
    EXPECT_EQ(toast->toastMessage_Txt->text, "二");
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(screen::Alpha(toast), 1.0f);
    // This brings the clock to 2.45 s after the first toast but only 1.45 s after the second.
    Seconds(1.0f);  // the first toast's fade out would have run by now
    EXPECT_FLOAT_EQ(screen::Alpha(toast), 1.0f);
    EXPECT_TRUE(screen::IsShown(toast));
    Seconds(0.5f);  // 1.95 s: fading to half
    EXPECT_LT(screen::Alpha(toast), 1.0f);
    EXPECT_TRUE(screen::IsShown(toast));
    // At 2.35 s after the second toast its own close has run.
    Seconds(0.4f);
    EXPECT_FALSE(screen::IsShown(toast));
}

// ---- Back --------------------------------------------------------------------------------------

struct BackCase {
    // GoogleTest finds this through argument-dependent lookup and prints the screen's name in
    // place of the raw bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.screen; }
    const char* screen;
    // Brings the interface to the state in which Back is pressed. It gets the fixture as well,
    // because some states need frames to pass.
    std::function<void(MainWorldFixture&, Ui_Manager&)> open;
    bool sound;
    std::function<void(Ui_Manager&)> check;
};

// MainWorldFixture is already a test fixture, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would bring in a second Test base.
class BackKey : public MainWorldFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, DoesWhatItsScreenAsks) {
    PastWarmUp();
    const BackCase& c = GetParam();
    c.open(*this, *ui);
    // Opening a screen may play sounds of its own; from here on only those that follow Back are
    // counted.
    audio->sounds.clear();
    PressBack();
    Seconds(0.6f);  // any fade Back started has ended
    // The count is exact, so a Back handled twice fails just as a silent one does.
    EXPECT_EQ(CountSounds("MenuBack"), c.sound ? 1 : 0) << c.screen;
    c.check(*ui);
}

// Each row gives a name, how to reach the state, whether Back plays its sound, and what must hold
// afterwards. Rows that call SetWhichGuiIsOpen set the value without opening that screen, so those
// for the battle, the shop and the state between screens test how Back answers to the value alone.
const BackCase kBackCases[] = {
    {"main menu", [](MainWorldFixture&, Ui_Manager&) {}, true, [](Ui_Manager& ui) { EXPECT_TRUE(ui.quitRequested); }},
    {"tutorial panel", [](MainWorldFixture&, Ui_Manager& ui) { ui.OpenTutorialPanel(); }, true,
     [](Ui_Manager& ui) {
         EXPECT_FALSE(ui.main_Gui->tutorialPanel->activeSelf());
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
         EXPECT_FALSE(ui.quitRequested);
     }},
    {"settings",
     [](MainWorldFixture& f, Ui_Manager& ui) {
         ui.OpenSettings();
         // Lets the opening fade finish, so Back finds the settings in place; the next case
         // presses it during that fade.
         f.Seconds(0.6f);
     },
     true,
     [](Ui_Manager& ui) {
         EXPECT_FALSE(screen::IsShown(ui.settings_Gui.Get()));
         EXPECT_TRUE(screen::IsShown(ui.main_Gui.Get()));
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
     }},
    // The settings fade keeps the menu's value, yet Back must not quit in the middle of it.
    {"settings opening",
     [](MainWorldFixture& f, Ui_Manager& ui) {
         ui.OpenSettings();
         // Three frames are 0.05 s, well inside the 0.25 s fade in.
         f.Frames(3);
     },
     false,
     [](Ui_Manager& ui) {
         EXPECT_FALSE(ui.quitRequested);
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Settings_Gui);
     }},
    // The set-up screen has its own back button: Back is silent there, even over a message.
    {"set-up with a message",
     [](MainWorldFixture& f, Ui_Manager& ui) {
         ui.OpenSetUpArmy();
         f.Seconds(0.6f);
         // The message becomes the open screen, yet what lies under it decides: Back must leave
         // the box standing here, while over the menu it closes it.
         ui.OpenMessage("红队没有游戏单位!");
     },
     false,
     [](Ui_Manager& ui) {
         EXPECT_TRUE(screen::IsShown(ui.message_Gui.Get()));
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Message_Gui);
         EXPECT_FALSE(ui.quitRequested);
     }},
    {"between", [](MainWorldFixture&, Ui_Manager& ui) { ui.SetWhichGuiIsOpen(WhichGuiIsOpen::Between); }, false,
     [](Ui_Manager& ui) {
         EXPECT_FALSE(ui.quitRequested);
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Between);
     }},
    // A message over the menu gives Back back to the menu when it closes (not stuck at the box).
    {"message", [](MainWorldFixture&, Ui_Manager& ui) { ui.OpenMessage("你需要先放置一些游戏单位!"); }, true,
     [](Ui_Manager& ui) {
         EXPECT_FALSE(screen::IsShown(ui.message_Gui.Get()));
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
         EXPECT_FALSE(ui.quitRequested);
     }},
    {"pause",
     [](MainWorldFixture&, Ui_Manager& ui) {
         // Closing the pause must lead back to the battle screen, so that is made the open one
         // first.
         ui.SetWhichGuiIsOpen(WhichGuiIsOpen::Game_Gui);
         ui.Pause();
     },
     true,
     [](Ui_Manager& ui) {
         EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
         EXPECT_FALSE(screen::IsShown(ui.pause_Gui.Get()));
         // Hiding the pause screen is not enough: with the clock still stopped the battle would
         // stay frozen.
         EXPECT_EQ(ui.world().clock().timeScale(), 1.0f);
     }},
    {"battle", [](MainWorldFixture&, Ui_Manager& ui) { ui.SetWhichGuiIsOpen(WhichGuiIsOpen::Game_Gui); }, true,
     [](Ui_Manager& ui) { EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Game_Gui); }},
    {"shop", [](MainWorldFixture&, Ui_Manager& ui) { ui.SetWhichGuiIsOpen(WhichGuiIsOpen::Shop_Gui); }, true,
     [](Ui_Manager& ui) { EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui); }},
    {"boss information", [](MainWorldFixture&, Ui_Manager& ui) { ui.OpenInfoBossPanel(); }, true,
     [](Ui_Manager& ui) { EXPECT_EQ(ui.whichGuiIsOpen, WhichGuiIsOpen::Shop_Gui); }},
};

// GoogleTest allows only letters, digits and underscores in these names and needs them to differ,
// so "set-up with a message" becomes "set_up_with_a_message". Two screens whose names differ only
// in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Screens, BackKey, ::testing::ValuesIn(kBackCases), [](const auto& info) {
    std::string name = info.param.screen;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(ScreenFlow, TheMessageBoxTakesEveryTapBelowItAndOkClosesIt) {
    PastWarmUp();
    ui->OpenMessage("红队没有游戏单位!");
    EXPECT_EQ(ui->message_Gui->Message_Txt->text, "红队没有游戏单位!");
    // The tap is aimed at the centre of a menu button, so it shows that the box covers the screen
    // beyond its own button.
    EXPECT_TRUE(TapLandsOn(ui->main_Gui->playCustom_Btn->gameObject(), *ui->message_Gui));
    // Invoke runs the button's handlers directly, without a tap or a frame, so the box must be
    // closed by the time it returns.
    ui->message_Gui->ok_Btn->onClick.Invoke();
    EXPECT_FALSE(screen::IsShown(ui->message_Gui.Get()));
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    // The sounds were not cleared in this test, so the count also shows that neither the start nor
    // the opening of the box played a click.
    EXPECT_EQ(CountSounds("MenuClick"), 1);
}

}  // namespace
}  // namespace rf::test
