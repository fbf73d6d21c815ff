// The main menu's host buttons as each channel shows them: which appear, closed up from the right
// in the layout's slots, the age plate, and the gem videos of the menu, shop and upgrade screens,
// offered only while the host offers rewards.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostLink.h"
#include "platform/host/RecordingHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/MainPanel.h"
#include "screens/ShopPanel.h"
#include "screens/UpgradeStatsValuesPanel.h"
#include "screens/holders/Main_Gui.h"
#include "screens/menus/MenusFixture.h"

namespace rf::test {
namespace {

struct Channel {
    const char* host;                  // the host file's answers
    std::vector<std::string> shown;    // host buttons, right to left
    std::string agePlate;              // the age image's picture; empty: not drawn
    bool ageShown;
    bool videos;
};

class MainMenuHost : public MenusFixture, public ::testing::WithParamInterface<Channel> {
protected:
    // Before the scene is built: the buttons ask the host when they start.
    void Attached(World& w) override {
        RecordingHostLoad load = ParseRecordingHost(GetParam().host, "host.json");
        ASSERT_TRUE(load.host) << load.error;
        host_ = std::move(load.host);
        w.system<HostLink>().SetHost(host_.get());
    }
    void TearDown() override {
        world().system<HostLink>().SetHost(nullptr);
        MenusFixture::TearDown();
    }
    std::unique_ptr<RecordingHost> host_;
};

TEST_P(MainMenuHost, ButtonsByChannelCloseUpFromTheRight) {
    PastWarmUp();
    const Main_Gui& menu = *ui->main_Gui;
    std::vector<std::string> shown;
    std::vector<float> rights;
    for (const Button* b : menu.hostButtons) {
        ASSERT_NE(b, nullptr);
        if (!b->gameObject().activeInHierarchy()) continue;
        shown.push_back(b->gameObject().name());
        rights.push_back(b->ScreenRect().xMax);
    }
    EXPECT_EQ(shown, GetParam().shown);
    // The first shown button stands in the rightmost slot, each next one in the next slot left.
    const float slot = 164.0f;  // a button and the gap, in canvas units (1 pixel at 1280 x 720)
    for (size_t i = 0; i < rights.size(); ++i) EXPECT_NEAR(rights[i], 1260.0f - slot * static_cast<float>(i), 1.0f) << shown[i];

    const Image& age = *menu.age_Img;
    EXPECT_EQ(age.gameObject().activeInHierarchy(), GetParam().ageShown);
    if (GetParam().ageShown) {
        EXPECT_EQ(age.sprite, GetParam().agePlate);
        EXPECT_EQ(age.IsDrawn(), !GetParam().agePlate.empty());
    }

    const Button* videos[] = {world().FindObjectOfType<MainPanel>(true)->_rewardBtn, ui->_shopPanel->addGemBtn,
                              ui->_upgradeStatsValuesPanel->_addGemBtn};
    for (const Button* b : videos) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject().activeSelf(), GetParam().videos) << b->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, MainMenuHost,
    ::testing::Values(
        Channel{R"({"getChannel": "oppo", "getAge": 12, "getReward": true})", {"yinsi_Btn", "kefu_Btn", "moreGame_Btn"}, "My/Textrues/12", true, true},
        Channel{R"({"getChannel": "hw", "getAge": 16, "getReward": true})", {"yinsi_Btn", "lang_Btn"}, "My/Textrues/16", true, true},
        Channel{R"({"getChannel": "vivo", "getAge": 14, "getReward": false})", {"yinsi_Btn", "kefu_Btn"}, "", true, false},
        Channel{R"({"getChannel": "overseas", "getAge": 18, "getReward": false})", {}, "", false, false},
        Channel{R"({"getChannel": "none", "getAge": 8, "getReward": true})", {}, "My/Textrues/8", true, true}),
    [](const ::testing::TestParamInfo<Channel>& info) {
        const std::string h = info.param.host;
        const size_t at = h.find("\"getChannel\": \"") + 15;
        return h.substr(at, h.find('"', at) - at);
    });

}  // namespace
}  // namespace rf::test
