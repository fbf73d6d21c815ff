// The host bridge: answers in test mode, off the phone and from a recording host; the buttons
// each channel shows; the health notice and "lang"; one reward per video; the tap-to-fill panel;
// the music switch; the host files.
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/host/HostLink.h"
#include "platform/host/RecordingHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/ButtonMgr.h"
#include "tools/ClickRewardPanel.h"
#include "tools/Constant.h"
#include "tools/DeepLinkMgr.h"
#include "tools/HostConfig.h"
#include "tools/Health.h"
#include "tools/MusicManager.h"
#include "tools/RewardNode.h"

namespace rf {
namespace {

// Drives the bridge's components in a bare world and checks what they answer, log, store and pass
// on to the host. UseHost connects a scripted host to the world's HostLink, where Constant sends
// its calls; without one Constant answers from its own configuration. Calls coming back from the
// host are queued by Deliver and take effect in the next StepFrame, so tests step the world before
// they check the outcome. The tests that run through several channels build a fresh World for
// each, so no bridge, host or preference carries over.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().SetEchoToStderr(false);
        // The store has to be in place before components are made: MusicManager already has
        // "music" in it by the time AddComponent returns.
        world.SetPreferences(&store);
    }
    // A RecordingHost answering `answers` (a host file's text); the world's calls go to it.
    void UseHost(const std::string& answers) {
        RecordingHostLoad load = ParseRecordingHost(answers, "host.json");
        // A failed ASSERT leaves this helper but not the test that called it; the test then goes
        // on without the new host.
        ASSERT_TRUE(load.host) << load.error;
        host = std::move(load.host);
        // The link is handed a bare pointer; the fixture's `host` keeps the object alive during
        // the test.
        world.system<HostLink>().SetHost(host.get());
    }
    Constant& MakeConstant(bool isTest = false) {
        GameObject& go = world.CreateObject("Constant");
        // The object stays inactive until the configuration is filled in, so whatever Constant
        // does on becoming active already sees `isTest`.
        go.SetActive(false);
        Constant& c = go.AddComponent<Constant>();
        c.config.isTest = isTest;
        go.SetActive(true);
        return c;
    }
    // Compares whole lines, so the expected text must match to the character, including the
    // full-width colons some messages use.
    bool Logged(const std::string& line) {
        for (const std::string& l : world.log().Lines())
            if (l == line) return true;
        return false;
    }

    World world;
    PreferenceStore store;
    std::unique_ptr<RecordingHost> host;
};

TEST_F(HostBridgeTest, AnswersInTestModeOffThePhoneAndFromTheHost) {
    {
        Constant& test = MakeConstant(true);
        EXPECT_EQ(test.getChannel(), "none");
        EXPECT_EQ(test.getAge(), 18);
        EXPECT_FALSE(test.getReward());
        EXPECT_EQ(test.getRuanZhu(), "");
        int granted = 0;
        // The reward is counted with no frame stepped in between: in test mode the callback runs
        // inside openVideo itself.
        test.openVideo([&] { ++granted; });
        EXPECT_EQ(granted, 1);
        world.Destroy(test.gameObject());
        // The step carries out the removal, so the test-mode bridge is gone before the desktop one
        // is made.
        world.StepFrame();
    }
    // The desktop: no host, the configured answers, videos granted at once.
    Constant& desktop = MakeConstant(false);
    EXPECT_EQ(desktop.getChannel(), "none");
    // The age is 8 here and 18 in test mode, which shows which of the two paths gave the answer.
    EXPECT_EQ(desktop.getAge(), 8);
    EXPECT_TRUE(desktop.getReward());
    EXPECT_EQ(desktop.getRuanZhu(), "Ragfield");
    EXPECT_TRUE(Logged("getReward：true"));
    EXPECT_TRUE(Logged("getAge：8"));
    // Leaving is a request flag on the link and does not end the process, so the test can carry on
    // after it.
    desktop.exit();
    EXPECT_TRUE(world.system<HostLink>().quitRequested);

    // A recording host: its answers are kept; a value it lacks is a failed call, answered locally.
    UseHost(R"({"getChannel": "oppo", "getAge": 12, "getReward": false})");
    // The same Constant that answered "none" above now asks the host: the link is looked at when a
    // call is made, not once at the start.
    EXPECT_EQ(desktop.getChannel(), "oppo");
    EXPECT_EQ(desktop.sChannel, "oppo");
    EXPECT_EQ(desktop.getAge(), 12);
    EXPECT_FALSE(desktop.getReward());
    EXPECT_EQ(desktop.getRuanZhu(), "Ragfield");
    EXPECT_TRUE(Logged("host call getRuanZhu failed: answered locally"));
    desktop.changeState(7);
    desktop.clickKF();
    // The list is compared in order and includes getRuanZhu(), so a call the host cannot answer is
    // still recorded. The exit() above is missing from it because no host was connected then.
    EXPECT_EQ(host->TakeCalls(), (std::vector<std::string>{"getChannel()", "getAge()", "getReward()", "getRuanZhu()",
                                                            "changeState(7)", R"(openDialog("客服邮箱", "service@ragfield.example.invalid"))"}));
}

// A host file that sets test mode: every bridge made while it is connected answers locally and
// calls nothing, also one made after a scene change.
TEST_F(HostBridgeTest, AHostFileInTestModeIsNeverCalled) {
    UseHost(R"({"isTest": true, "getChannel": "oppo", "getAge": 12})");
    // The host stays connected over both passes. Since MakeConstant is given false, `isTest` can
    // come from nowhere but the host's file, and the second pass shows that a new bridge picks it
    // up again.
    for (int scene = 0; scene < 2; ++scene) {
        Constant& c = MakeConstant(false);
        EXPECT_TRUE(c.isTest);
        EXPECT_EQ(c.getChannel(), "none");
        EXPECT_EQ(c.getAge(), 18);
        c.changeState(1);
        EXPECT_EQ(host->TakeCalls(), std::vector<std::string>{});
        world.Destroy(c.gameObject());
        world.StepFrame();
    }
}

TEST_F(HostBridgeTest, OneRewardPerVideo) {
    UseHost(R"({"getReward": true})");
    Constant& c = MakeConstant();
    // The object's name matters: Deliver addresses its receiver by it.
    world.CreateObject("RewardNode").AddComponent<RewardNode>();
    int gems = 0;
    c.openVideo([&] { gems += 2000; });
    EXPECT_EQ(gems, 0);  // the host shows the video first
    EXPECT_TRUE(c.rewardWaiting());
    // A newer video replaces the older request.
    c.openVideo([&] { gems += 1000; });
    // Two successes are queued for one waiting request. The first pays the newer callback and uses
    // it up, the second finds nothing waiting and is logged. So gems end at 1000, not at 2000 for
    // a double payment or 3000 for both callbacks.
    world.system<HostLink>().Deliver("RewardNode", "RewardSuccess");
    world.system<HostLink>().Deliver("RewardNode", "RewardSuccess");
    EXPECT_EQ(gems, 0);  // delivered at the next frame
    world.StepFrame();
    EXPECT_EQ(gems, 1000);
    EXPECT_TRUE(Logged("RewardSuccess with no video waiting: ignored"));
    // Unknown objects and methods, and a success with no Constant, are ignored with a line.
    world.system<HostLink>().Deliver("RewardNode", "Nope");
    world.system<HostLink>().Deliver("Ghost", "RewardSuccess");
    world.StepFrame();
    EXPECT_TRUE(Logged("host call RewardNode/Nope: nothing receives it, ignored"));
    EXPECT_TRUE(Logged("host call Ghost/RewardSuccess: nothing receives it, ignored"));
    // This request would make 1005 if it outlived its Constant; the total checked at the end stays
    // at 1000.
    c.openVideo([&] { gems += 5; });
    world.Destroy(c.gameObject());  // the pending request ends with its scene
    world.StepFrame();
    world.system<HostLink>().Deliver("RewardNode", "RewardSuccess");
    world.StepFrame();
    EXPECT_EQ(gems, 1000);
    EXPECT_TRUE(Logged("RewardSuccess with no Constant in use: ignored"));
}

TEST_F(HostBridgeTest, ButtonsShownPerChannel) {
    using B = ButtonMgr::BTN;
    // The order here fixes the columns of the table below and the index 5 used for the age button
    // further down.
    const B roles[] = {B::REWARD, B::MOREGAME, B::YINSI, B::KEFU, B::EXIT, B::AGE, B::LANG, B::INSTALL};
    // Shown per role, in the order above.
    const std::pair<const char*, std::vector<bool>> channels[] = {
        {"oppo", {true, true, true, true, true, true, false, false}},
        {"hw", {true, false, true, false, true, true, true, false}},
        {"vivo", {true, false, true, true, true, true, false, false}},
        {"hwedu", {true, false, true, true, true, true, false, false}},
        {"overseas", {true, false, false, false, true, false, false, false}},
        {"none", {true, false, false, false, true, true, false, false}},
    };
    for (const auto& [channel, shown] : channels) {
        World w;
        w.log().SetEchoToStderr(false);
        // The age of 16 is the same for each channel; it decides the sprite checked at the end of
        // the loop.
        RecordingHostLoad load = ParseRecordingHost(std::string(R"({"getReward": true, "getAge": 16, "getChannel": ")") + channel + "\"}", "h");
        ASSERT_TRUE(load.host);
        w.system<HostLink>().SetHost(load.host.get());
        w.CreateObject("Constant").AddComponent<Constant>();
        std::vector<GameObject*> buttons;
        for (B role : roles) {
            GameObject& go = w.CreateObject("Host_Btn");
            go.AddComponent<Image>();
            go.AddComponent<Button>();
            // `name` is the button's role, not the object's name, which is "Host_Btn" for all of
            // them. It is set after the component is added, so visibility is checked only after a
            // frame.
            go.AddComponent<ButtonMgr>().name = role;
            buttons.push_back(&go);
        }
        w.StepFrame();
        for (size_t k = 0; k < buttons.size(); ++k)
            EXPECT_EQ(buttons[k]->activeSelf(), shown[k]) << channel << " role " << static_cast<int>(roles[k]);
        // The age picture is checked only where the button is shown; "overseas" hides it. An
        // answer of 16 gives the sprite whose path ends in 16.
        if (shown[5]) {
            EXPECT_EQ(buttons[5]->GetComponent<Image>()->sprite, "My/Textrues/16");
        }
    }
}

TEST_F(HostBridgeTest, HealthNoticeAndLanguage) {
    struct Case {
        const char* channel;
        bool notice;
        const char* lang;
    } cases[] = {{"none", false, "zh"}, {"overseas", false, "en"}, {"hwedu", false, "zh"}, {"oppo", true, "zh"}};
    for (const Case& c : cases) {
        World w;
        w.log().SetEchoToStderr(false);
        PreferenceStore prefs;
        w.SetPreferences(&prefs);
        bool loaded = false;
        // The scene builds nothing and just records that it was loaded, which is how the test sees
        // Health move on.
        w.RegisterScene("LoadingScene", {[&](World&) { loaded = true; }});
        RecordingHostLoad load = ParseRecordingHost(std::string(R"({"getRuanZhu": "Ragfield", "getChannel": ")") + c.channel + "\"}", "h");
        w.system<HostLink>().SetHost(load.host.get());
        w.CreateObject("Constant").AddComponent<Constant>();
        GameObject& notice = w.CreateObject("Notice");
        // The child's name is part of the contract: the owner's name is expected in the Text of
        // "Agency".
        w.CreateObject("Agency", &notice.transform()).AddComponent<Text>();
        Health& health = w.CreateObject("Health").AddComponent<Health>();
        health.health = Ref<GameObject>(&notice);
        health.NextScene = "LoadingScene";
        w.StepFrame();
        w.StepFrame();
        EXPECT_EQ(notice.activeSelf(), c.notice) << c.channel;
        EXPECT_EQ(prefs.GetString("lang"), c.lang) << c.channel;
        // Notice and scene change exclude each other at this point: a channel without the notice
        // has already gone on to the next scene, one with it is still waiting.
        EXPECT_EQ(loaded, !c.notice) << c.channel;
        if (c.notice) {
            EXPECT_EQ(notice.transform().Find("Agency")->gameObject().GetComponent<Text>()->text, "著作权人：Ragfield");
            // 3 * 60 + 2 is 182 frames: three seconds at 60 frames a second, and two frames to
            // spare.
            for (int i = 0; i < 3 * 60 + 2; ++i) w.StepFrame();
            EXPECT_TRUE(loaded);
        }
    }
}

TEST_F(HostBridgeTest, TapToFillNeedsQuickTaps) {
    // An empty host is still a host: openVideo is passed on and recorded, where the desktop would
    // grant the reward at once.
    UseHost("{}");
    MakeConstant();
    struct Case {
        int taps;
        int framesBetween;
        // Seven taps one frame apart fill the bar and six do not. Ten taps 60 frames apart fail
        // too, because the bar drains between them.
        bool opensVideo;
    } cases[] = {{7, 1, true}, {6, 1, false}, {10, 60, false}};
    for (const Case& c : cases) {
        GameObject& panel = world.CreateObject("Panel");
        Image& bar = world.CreateObject("Bar", &panel.transform()).AddComponent<Image>();
        ClickRewardPanel& click = panel.AddComponent<ClickRewardPanel>();
        click.sliderValue = Ref<Image>(&bar);
        click.OpenPanel();
        // Empties the record, so the list read after the tapping holds nothing from the set-up or
        // an earlier case.
        host->TakeCalls();
        float most = 0.0f;
        for (int t = 0; t < c.taps; ++t) {
            click.Tap();
            // Read right after the tap, before the frames below let the bar sink.
            most = std::max(most, click.clickValue());
            for (int f = 0; f < c.framesBetween; ++f) world.StepFrame();
        }
        const std::vector<std::string> calls = host->TakeCalls();
        EXPECT_EQ(!calls.empty() && calls.back() == "openVideo()", c.opensVideo) << c.taps;
        EXPECT_EQ(panel.activeSelf(), !c.opensVideo) << c.taps;
        // With a second between taps the bar is back at zero before the next one, so its peak is a
        // single step; the small margin is for float rounding.
        if (c.framesBetween == 60) {
            EXPECT_LE(most, ClickRewardPanel::kStep + 1e-4f);
        }
        world.Destroy(panel);
        world.StepFrame();
    }
}

TEST_F(HostBridgeTest, TimedPopUpWaitsForPermissionThenShowsThePanel) {
    MakeConstant();
    GameObject& panel = world.CreateObject("rewardPanel_L");
    panel.AddComponent<ClickRewardPanel>();
    panel.SetActive(false);
    DeepLinkMgr& popUp = world.CreateObject("DeepLinkMgr").AddComponent<DeepLinkMgr>();
    popUp.rewardPanels.rewardPanel_L = Ref<GameObject>(&panel);
    for (int i = 0; i < 60 * 10; ++i) world.StepFrame();
    EXPECT_FALSE(panel.activeSelf());  // nothing permits pop-ups: the loop only waits
    popUp.isEnable = true;
    // 295 frames, just short of five seconds; the ten after them pass the mark at 300. The wait
    // counts from the permission, as the ten seconds already spent do not shorten it.
    for (int i = 0; i < 60 * 5 - 5; ++i) world.StepFrame();
    EXPECT_FALSE(panel.activeSelf());
    for (int i = 0; i < 10; ++i) world.StepFrame();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(Logged("开始显示奖励面板"));
    // The portrait panel was never given: a warning, no crash.
    popUp.isLandscape = false;
    // Called directly, so the missing panel is met at once without another wait.
    popUp.ShowPanel();
    EXPECT_TRUE(Logged("当前方向的奖励面板未赋值"));
    world.Destroy(popUp.gameObject());
    world.StepFrame();
    // The shared handle must read as none once its object is gone, or later users would reach a
    // dead pop-up.
    EXPECT_EQ(DeepLinkMgr::instance.Get(), nullptr);
}

TEST_F(HostBridgeTest, MusicSwitchAndLanguageChange) {
    GameObject& on = world.CreateObject("On");
    GameObject& off = world.CreateObject("Off");
    MusicManager& music = world.CreateObject("Music").AddComponent<MusicManager>();
    music.music_on = Ref<GameObject>(&on);
    music.music_off = Ref<GameObject>(&off);
    // No frame has run yet: adding the component to a world with an empty store is enough to write
    // the default of 1.
    EXPECT_EQ(store.GetInt("music"), 1);
    world.StepFrame();
    EXPECT_EQ(world.system<AudioListenerSettings>().volume(), 1.0f);
    music.setMusic(0);
    // The listener's volume is checked a frame after the switch, as it is after the start above.
    world.StepFrame();
    EXPECT_EQ(world.system<AudioListenerSettings>().volume(), 0.0f);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    ButtonMgr& lang = world.CreateObject("Lang").AddComponent<ButtonMgr>();
    store.SetString("lang", "zh");
    // Each call flips the stored language, so two calls lead from "zh" to "en" and back.
    lang.changeLang();
    EXPECT_EQ(store.GetString("lang"), "en");
    lang.changeLang();
    EXPECT_EQ(store.GetString("lang"), "zh");
}

TEST(HostFiles, RefusedWithOneLineNamingTheKey) {
    // Values are not converted: "12" in quotes is no number and 1 is no truth value.
    const std::pair<const char*, const char*> hosts[] = {
        {R"({"getChannel": 3})", "h.json: getChannel: expected a text"},
        {R"({"getAge": "12"})", "h.json: getAge: expected a whole number"},
        {R"({"isTest": 1})", "h.json: isTest: expected true or false"},
        {R"({"getVolume": 1})", "h.json: getVolume: unknown key (isTest, getStatus, getAdProj, getReward, getChannel, getRuanZhu, getAge, getPlan)"},
        {R"([1])", "h.json: expected an object of host answers"},
        {R"({"getAge": 12)", "h.json: not valid JSON"},
    };
    for (const auto& [text, error] : hosts) {
        const RecordingHostLoad load = ParseRecordingHost(text, "h.json");
        EXPECT_FALSE(load.host) << text;
        // rfind from position 0 tests for a beginning, so the parser may add detail after the
        // expected text; the configuration errors below must match whole.
        EXPECT_EQ(load.error.rfind(error, 0), 0u) << load.error;
    }
    EXPECT_TRUE(ParseRecordingHost(R"({"isTest": false, "getChannel": "oppo", "getAge": 12, "getReward": true, "getRuanZhu": "R"})", "h").host);

    // The configuration file has its own key names: "channel" and "age" where a recording host has
    // "getChannel" and "getAge".
    const std::pair<const char*, const char*> configs[] = {
        {R"({"channel": false})", "host.json: channel: expected a text"},
        {R"({"age": -1})", "host.json: age: expected a whole number of years 0-150"},
        {R"({"volume": 1})", "host.json: volume: unknown key (isTest, channel, age, reward, ruanZhu, serviceEmail)"},
    };
    for (const auto& [text, error] : configs) EXPECT_EQ(ParseHostConfig(text, "host.json").error, error);
    // Loads the real data file, so an edit that breaks it or changes its channel or age fails
    // here.
    const HostConfigLoad shipped = LoadHostConfig(std::string(RAGFIELD_DATA_DIR) + "/host.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    EXPECT_EQ(shipped.config.channel, "none");
    EXPECT_EQ(shipped.config.age, 8);
}

}  // namespace
}  // namespace rf
