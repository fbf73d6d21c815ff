// The scripted plays of this folder and the tour, each run by `ragfield-sim play` on a fresh data
// folder as a player would play them: every script starts at the main menu and its dumps show
// what the screens showed at each point.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunSim.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// PNG width, height and colour type (2 RGB, 6 RGBA) from the header.
struct PngHeader {
    int width = 0, height = 0, colourType = -1;
};
PngHeader ReadPngHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[26] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (!in) return {};
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be(16), be(20), b[25]};
}

const fs::path kData = RAGFIELD_DATA_DIR;
const fs::path kScripts = kData.parent_path() / "tests" / "scripts";

class ScriptedPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ragfield-scripted-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays `script` on the data folder of this test (fresh unless an earlier play used it); the
    // file names in its export and screenshots steps are made paths in the test's folder. Returns
    // the exit status.
    int Play(const fs::path& script, const std::string& extra = "") {
        std::ifstream in(script);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        for (const std::string key : {"\"export\": \"", "\"screenshots\": \""})
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) text.insert(at + key.size(), dir_.string() + "/");
        const fs::path copy = dir_ / script.filename();
        std::ofstream(copy) << text;
        const rf::test::SimRun r = rf::test::RunSim("play " + copy.string() + " --data-dir " + (dir_ / "data").string() + " " + extra);
        err_ = r.err;
        labels_.clear();
        dumps_.clear();
        pictures_.clear();
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            json d = json::parse(line, nullptr, false);
            if (!d.is_discarded() && d.contains("pictures")) {
                pictures_.push_back(d["pictures"]);
                continue;
            }
            if (d.is_discarded() || !d.contains("label")) {
                ADD_FAILURE() << "not a dump line: " << line.substr(0, 200);
                continue;
            }
            labels_.push_back(d["label"]);
            dumps_[d["label"]] = d;
        }
        return r.status;
    }
    const json& Dump(const std::string& label) {
        EXPECT_TRUE(dumps_.count(label)) << "no dump " << label << "\n" << err_;
        return dumps_[label];
    }
    // The text of the first drawn text whose path ends with `name` ("<none>" when none is drawn).
    static std::string Text(const json& dump, const std::string& name) {
        if (!dump.contains("texts")) return "<none>";
        for (auto it = dump["texts"].begin(); it != dump["texts"].end(); ++it) {
            const std::string& path = it.key();
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                (path.size() == name.size() || path[path.size() - name.size() - 1] == '/'))
                return *it;
        }
        return "<none>";
    }
    // Whether the holder's layer is shown in the dump.
    static bool Shows(const json& dump, const std::string& holder) {
        if (!dump.contains("screens")) return false;
        for (const auto& s : dump["screens"])
            if (s == holder) return true;
        return false;
    }
    static int Sounds(const json& dump, const std::string& name) {
        int n = 0;
        if (dump.contains("sounds"))
            for (const auto& s : dump["sounds"]) n += s == name;
        return n;
    }

    fs::path dir_;
    std::string err_;
    std::vector<std::string> labels_;
    std::map<std::string, json> dumps_;
    std::vector<json> pictures_;  // the lines of the screenshots steps
};

}  // namespace

namespace {

// A script starts on the health scene's first frame; on the desktop's channel the loading scene
// follows on the next frame, then the menu. On a channel with a notice the notice stays 3 s.
TEST_F(ScriptedPlay, TheGameStartsOnTheHealthSceneThenLoadsUnderTheBar) {
    ASSERT_EQ(Play(kScripts / "start-scenes.json"), 0) << err_;
    const json& health = Dump("health");
    EXPECT_EQ(health["scene"], "health");
    EXPECT_EQ(health["texts"], json::object());  // the notice is skipped
    EXPECT_EQ(health["gems"], nullptr);          // no stored keys before the main scene
    EXPECT_EQ(health["prefs"], json::parse(R"({"lang": "zh"})"));
    const json& first = Dump("loading-first");
    EXPECT_EQ(first["frames"], health["frames"].get<int>() + 1);
    EXPECT_EQ(first["scene"], "LoadingScene");
    EXPECT_EQ(first["screens"], json::parse(R"(["LoadingScene"])"));
    EXPECT_EQ(Text(first, "LoadingScene/title_Txt"), "Ragfield");
    EXPECT_EQ(Dump("loading-bar")["scene"], "LoadingScene");
    const json& menu = Dump("menu");
    EXPECT_EQ(menu["scene"], "MainScene");
    EXPECT_EQ(menu["screen"], "CanQuit");
    EXPECT_TRUE(Shows(menu, "Main_Gui"));
    EXPECT_EQ(menu["prefs"]["lang"], "zh");
    EXPECT_EQ(menu["prefs"]["RunOnlyOnce"], 0);

    std::ofstream(dir_ / "oppo.json") << R"({"getChannel": "oppo", "getRuanZhu": "Ragfield"})";
    fs::remove_all(dir_ / "data");
    ASSERT_EQ(Play(kScripts / "health-notice.json", "--host " + (dir_ / "oppo.json").string()), 0) << err_;
    const json& notice = Dump("notice");
    EXPECT_EQ(Text(notice, "health/Agency"), "著作权人：Ragfield");
    EXPECT_EQ(Text(notice, "health/title_Txt"), "健康游戏忠告");
    EXPECT_EQ(notice["prefs"]["lang"], "zh");
    EXPECT_EQ(Dump("notice-still")["scene"], "health");
    EXPECT_EQ(Dump("loading")["scene"], "LoadingScene");
    EXPECT_TRUE(Shows(Dump("menu"), "Main_Gui"));
}

TEST_F(ScriptedPlay, TheNextLevelButtonReachesALockedLevelThatCannotStart) {
    ASSERT_EQ(Play(kScripts / "locked-level.json"), 0) << err_;
    EXPECT_EQ(Text(Dump("level-1"), "locked_Txt"), "<none>");
    const json& locked = Dump("level-2-locked");
    EXPECT_EQ(Text(locked, "level_Txt"), "关卡 2");
    EXPECT_NE(Text(locked, "locked_Txt"), "<none>");
    EXPECT_EQ(Text(Dump("message"), "Message_Txt"), "首胜之前所有关卡");
    EXPECT_EQ(Dump("message")["screen"], "Message_Gui");
    // The failed start check went back to the first open level.
    EXPECT_EQ(Text(Dump("back-to-level-1"), "level_Txt"), "关卡 1");
    EXPECT_EQ(Dump("back-to-level-1")["screen"], "SetUpArmy_Gui");
    EXPECT_EQ(Text(Dump("previous"), "level_Txt"), "关卡 1");
}

TEST_F(ScriptedPlay, BonusVideosAddGoldTroopsAndGemsUntilTheNextGameOver) {
    ASSERT_EQ(Play(kScripts / "bonus-video.json"), 0) << err_;
    EXPECT_EQ(Text(Dump("before"), "gold_Txt"), "200");
    EXPECT_EQ(Text(Dump("gold-bonus"), "gold_Txt"), "250");
    EXPECT_EQ(Text(Dump("army-bonus"), "armyNumber_Txt"), "0/11");
    const int gems = Dump("game-over")["gems"];
    EXPECT_EQ(Dump("gem-video")["gems"], gems + 2500);
    EXPECT_EQ(Sounds(Dump("gem-video"), "Reward"), 1);
    EXPECT_EQ(Text(Dump("retry"), "gold_Txt"), "200");  // the bonuses end with the game over
}

TEST_F(ScriptedPlay, TheTourPlaysACampaignWinADefeatARetryPauseSurrenderAndCustom) {
    ASSERT_EQ(Play(kData / "scripts" / "tour.json"), 0) << err_;
    EXPECT_EQ(Dump("00-loading")["scene"], "LoadingScene");
    const json& menu = Dump("01-menu");
    EXPECT_EQ(menu["screens"], json::parse(R"(["Main_Gui"])"));
    EXPECT_EQ(menu["screen"], "CanQuit");
    EXPECT_EQ(menu["gems"], 250);  // the first start's gift
    EXPECT_TRUE(Shows(Dump("02-fade-to-set-up"), "Animation_Gui"));

    const json& level1 = Dump("03-level-1");
    EXPECT_TRUE(Shows(level1, "SetUpArmy_Gui"));
    EXPECT_EQ(level1["cameraType"], "Setup");
    EXPECT_EQ(Text(level1, "level_Txt"), "关卡 1");
    EXPECT_EQ(Text(level1, "gold_Txt"), "200");
    const json& placed = Dump("04-level-1-placed");
    EXPECT_EQ(placed["units"]["blue"].size(), 7u);
    EXPECT_EQ(Text(placed, "gold_Txt"), "0");
    EXPECT_EQ(Text(placed, "armyNumber_Txt"), "7/8");
    EXPECT_EQ(Dump("05-start-fade")["screen"], "Between");
    EXPECT_EQ(Dump("06-head-camera")["cameraType"], "Head");  // the tapped unit carries the camera
    EXPECT_EQ(Dump("06-battle")["cameraType"], "Best");
    EXPECT_EQ(Dump("06-battle")["screen"], "Game_Gui");
    EXPECT_TRUE(Shows(Dump("06-battle"), "Game_Gui"));
    EXPECT_EQ(Dump("06-pace-4x")["pace"], 4);

    const json& won = Dump("07-level-1-won");
    EXPECT_EQ(won["battle"]["result"], "Win");
    EXPECT_EQ(Text(won, "result_Txt"), "战争 1获胜!");
    EXPECT_EQ(Text(won, "gameOverBtn_Txt"), "下一关");
    EXPECT_EQ(Text(won, "consumablesReward_Txt"), "+20");
    EXPECT_EQ(won["gems"], 250 + 20 + 100);

    EXPECT_EQ(Text(Dump("08-level-2"), "level_Txt"), "关卡 2");
    EXPECT_EQ(Dump("08-level-2")["units"]["blue"].size(), 0u);  // a win offers no retry army
    EXPECT_EQ(Dump("09-banner")["screen"], "Between");  // the game-over sequence runs
    // The banner is drawn while the game-over screen is still hidden.
    EXPECT_EQ(Text(Dump("09-banner"), "battleCompleted_Txt"), "战斗结束");
    const json& lost = Dump("10-level-2-lost");
    EXPECT_EQ(lost["battle"]["result"], "Defeat");
    EXPECT_EQ(Text(lost, "result_Txt"), "战争 2 失败!");
    EXPECT_EQ(Text(lost, "gameOverBtn_Txt"), "再试一次");
    EXPECT_EQ(lost["gems"], 370 + 10 + 50);
    EXPECT_EQ(Dump("11-level-2-retry")["units"]["blue"].size(), 1u);  // the lost army stands again

    const json& paused = Dump("12-pause");
    EXPECT_EQ(paused["screen"], "Pause_Gui");
    EXPECT_TRUE(Shows(paused, "Pause_Gui"));
    EXPECT_EQ(paused["timeScale"], 0);
    EXPECT_EQ(Dump("13-resumed")["screen"], "Game_Gui");
    EXPECT_EQ(Dump("13-resumed")["timeScale"], 1);
    EXPECT_EQ(Text(Dump("14-surrendered"), "result_Txt"), "战争 2 失败!");
    EXPECT_EQ(Dump("15-menu-again")["screens"], json::parse(R"(["Main_Gui"])"));
    EXPECT_EQ(Dump("15-menu-again")["cameraType"], "Nothing");

    EXPECT_EQ(Text(Dump("16-custom"), "armyBlueNumber_Txt"), "0/100");
    const json& custom = Dump("17-custom-placed");
    EXPECT_EQ(custom["units"]["blue"].size(), 5u);
    EXPECT_EQ(custom["units"]["red"].size(), 5u);
    const std::string result = Text(Dump("18-custom-result"), "result_Txt");
    EXPECT_TRUE(result == "Blue Team Won The Battle!" || result == "The Battle Was A Draw!" || result == "Red Team Won The Battle!")
        << result;
    EXPECT_EQ(Text(Dump("18-custom-result"), "consumablesReward_Txt"), "+10");
    EXPECT_EQ(Dump("19-menu-at-the-end")["screen"], "CanQuit");
}

// The tour's second half: the menu's side screens after the battles, then the tutorial.
TEST_F(ScriptedPlay, TheTourVisitsSettingsShopUpgradesAndTheTutorial) {
    ASSERT_EQ(Play(kData / "scripts" / "tour.json"), 0) << err_;
    EXPECT_EQ(Sounds(Dump("16-locked-boss-flash"), "BossBuyFailed"), 1);
    EXPECT_EQ(Text(Dump("16-locked-boss-flash"), "toastMessage_Txt"), "已上锁");
    EXPECT_EQ(Dump("20-tutorial-panel")["screen"], "Tutorial_Gui");

    // The switches: music off silences the track, sound off the listener; both come back.
    EXPECT_EQ(Dump("21-settings")["music"]["tracks"][0]["volume"], 0.6);
    EXPECT_EQ(Dump("22-music-off")["music"]["tracks"][0]["volume"], 0);
    EXPECT_EQ(Dump("22-music-off")["prefs"]["MusicSetUp"], 0);
    EXPECT_EQ(Dump("23-sound-off")["music"]["listener"], 0);
    EXPECT_EQ(Dump("24-switches-on")["music"]["tracks"][0]["volume"], 0.6);
    EXPECT_EQ(Dump("24-switches-on")["music"]["listener"], 1);
    // One cell per campaign level on the statistics tab.
    EXPECT_EQ(Text(Dump("25-statistics"), "Image 0/level1_Txt"), "Level 1");

    // Paging, a refusal with its toast and sound, three videos, then the purchase.
    const int gems = Dump("26-shop-locked-boss")["gems"];
    EXPECT_EQ(Text(Dump("26-shop-locked-boss"), "Price_Txt"), "3000");
    EXPECT_EQ(Text(Dump("27-shop-next-boss"), "Price_Txt"), "3500");
    EXPECT_EQ(Text(Dump("28-shop-first-boss-again"), "Price_Txt"), "3000");
    const json& refused = Dump("30-shop-refused");
    EXPECT_EQ(Text(refused, "toastMessage_Txt"), "你需要更多钻石");
    EXPECT_EQ(Sounds(Dump("29-shop-refused-flash"), "BossBuyFailed"), 1);
    EXPECT_EQ(refused["gems"], gems);
    const json& bought = Dump("31-shop-bought");
    EXPECT_EQ(Sounds(bought, "BossBuySucceed"), 1);
    EXPECT_EQ(bought["gems"], gems);  // +3000 from the videos, -3000 for the boss
    EXPECT_EQ(bought["prefs"]["Spartan"], "unlocked");
    EXPECT_EQ(Text(Dump("32-shop-information"), "troopBossInfo_Txt"), "斯巴达勇士");
    EXPECT_EQ(Dump("33-boss-placed")["units"]["blue"][0]["troop"], "Spartan");

    // Two upgrades bring the militia to its highest level; the war elephant's is refused.
    EXPECT_EQ(Dump("35-upgrade-done")["gems"], gems - 100);
    EXPECT_EQ(Sounds(Dump("35-upgrade-done"), "UpgradeSucceed"), 1);
    EXPECT_EQ(Text(Dump("36-upgrade-max-level"), "Panel Man/troopLevel1_Txt"), "等级 3");
    EXPECT_EQ(Text(Dump("36-upgrade-max-level"), "Panel Man/Upgrade_Btn/Caption"), "最大");
    EXPECT_EQ(Sounds(Dump("38-upgrade-refused-flash"), "UpgradeFailed"), 1);
    EXPECT_EQ(Dump("39-upgrade-refused")["gems"], gems - 300);

    const char* steps[] = {"40-tutorial-joystick", "41-tutorial-zoom", "42-tutorial-place", "43-tutorial-start",
                           "44-tutorial-free-look", "45-tutorial-battle", "46-tutorial-completed"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Dump(steps[i])["tutorialStep"], i + 1) << steps[i];
    EXPECT_EQ(Dump("46-tutorial-completed")["battle"]["result"], "Win");
    const json& after = Dump("47-menu-after-the-tutorial");
    EXPECT_TRUE(Shows(after, "Main_Gui"));
    EXPECT_EQ(after["gems"], gems - 300);
    EXPECT_EQ(after["prefs"], Dump("39-upgrade-refused")["prefs"]);
}

TEST_F(ScriptedPlay, ACampaignBattlePausedMidWayExportsWhatTheBattleCommandRuns) {
    ASSERT_EQ(Play(kScripts / "campaign-export.json"), 0) << err_;
    const json& paused = Dump("paused");
    EXPECT_EQ(paused["screen"], "Pause_Gui");
    EXPECT_EQ(paused["timeScale"], 0);
    const json& won = Dump("won");
    ASSERT_TRUE(won["battle"].is_object()) << won.dump().substr(0, 300);
    const rf::test::SimRun battle = rf::test::RunSim("battle " + (dir_ / "campaign-export.battle.json").string());
    ASSERT_EQ(battle.status, 0) << battle.err;
    EXPECT_EQ(won["battle"].dump(), json::parse(battle.out).dump());
    const json file = json::parse(std::ifstream(dir_ / "campaign-export.battle.json"));
    EXPECT_EQ(file["level"]["number"], 1);
    EXPECT_EQ(file["blue"].size(), 7u);
}

TEST_F(ScriptedPlay, BackActsAsEachScreenSaysAndQuitsFromTheMenu) {
    ASSERT_EQ(Play(kScripts / "back-everywhere.json"), 0) << err_;
    EXPECT_EQ(Dump("tutorial-panel")["screen"], "Tutorial_Gui");
    EXPECT_EQ(Dump("tutorial-closed")["screen"], "CanQuit");
    EXPECT_EQ(Sounds(Dump("tutorial-closed"), "MenuBack"), 1);
    EXPECT_EQ(Sounds(Dump("back-during-fade"), "MenuBack"), 0);  // a fade runs: Back does nothing
    EXPECT_EQ(Dump("settings")["screen"], "Settings_Gui");
    EXPECT_EQ(Dump("settings-closed")["screen"], "CanQuit");
    EXPECT_EQ(Sounds(Dump("settings-closed"), "MenuBack"), 1);
    // On the shop and the upgrades Back only sounds; it closes the boss information panel.
    EXPECT_EQ(Dump("shop")["screen"], "Shop_Gui");
    EXPECT_EQ(Sounds(Dump("shop"), "MenuBack"), 1);
    EXPECT_EQ(Dump("boss-information")["screen"], "InfoBoss_Gui");
    EXPECT_EQ(Text(Dump("boss-information"), "troopBossInfo_Txt"), "斯巴达勇士");
    EXPECT_EQ(Dump("boss-information-closed")["screen"], "Shop_Gui");
    EXPECT_EQ(Text(Dump("boss-information-closed"), "troopBossInfo_Txt"), "<none>");
    EXPECT_EQ(Sounds(Dump("boss-information-closed"), "MenuBack"), 1);
    EXPECT_EQ(Dump("shop-closed")["screen"], "CanQuit");
    EXPECT_EQ(Dump("upgrades")["screen"], "UpgradeStatsValues_Gui");
    EXPECT_TRUE(Shows(Dump("upgrades"), "UpgradeStatsValues_Gui"));
    EXPECT_EQ(Sounds(Dump("upgrades"), "MenuBack"), 1);
    EXPECT_EQ(Dump("upgrades-closed")["screen"], "CanQuit");
    // On the set-up screen Back does nothing, not even over a message.
    EXPECT_EQ(Dump("set-up")["screen"], "SetUpArmy_Gui");
    EXPECT_EQ(Sounds(Dump("set-up"), "MenuBack"), 0);
    EXPECT_TRUE(Shows(Dump("message-over-set-up"), "Message_Gui"));
    EXPECT_EQ(Sounds(Dump("message-over-set-up"), "MenuBack"), 0);
    // In battle only the back sound; on the pause screen Back resumes.
    EXPECT_EQ(Dump("battle")["screen"], "Game_Gui");
    EXPECT_EQ(Sounds(Dump("battle"), "MenuBack"), 1);
    EXPECT_EQ(Dump("pause-resumed")["screen"], "Game_Gui");
    EXPECT_EQ(Dump("pause-resumed")["timeScale"], 1);
    EXPECT_EQ(Sounds(Dump("pause-resumed"), "MenuBack"), 1);
    // The game over runs as a transition: Back does nothing there.
    EXPECT_TRUE(Shows(Dump("game-over"), "GameOver_Gui"));
    EXPECT_EQ(Sounds(Dump("game-over"), "MenuBack"), 0);
    // Back on the menu quits: the run ends there, with success.
    EXPECT_EQ(labels_.back(), "menu");
}

TEST_F(ScriptedPlay, PauseHoldsTheBattleAndSurrenderEndsIt) {
    ASSERT_EQ(Play(kScripts / "pause-surrender.json"), 0) << err_;
    EXPECT_EQ(Dump("paused")["timeScale"], 0);
    EXPECT_EQ(Dump("still-paused")["time"], Dump("paused")["time"]);
    EXPECT_EQ(Text(Dump("custom-surrendered"), "result_Txt"), "The Battle Was A Draw!");
    EXPECT_EQ(Dump("battle")["screen"], "Game_Gui");
    EXPECT_EQ(Text(Dump("level-surrendered"), "result_Txt"), "战争 1 失败!");
}

}  // namespace

namespace {

TEST_F(ScriptedPlay, AShopPurchaseRefusedThenDoneAndBackOnTheShop) {
    ASSERT_EQ(Play(kScripts / "shop-purchase.json"), 0) << err_;
    // Back during the opening neither quits nor sounds.
    EXPECT_EQ(Sounds(Dump("back-during-opening"), "MenuBack"), 0);
    EXPECT_EQ(Dump("shop-locked")["screen"], "Shop_Gui");
    EXPECT_EQ(Text(Dump("shop-locked"), "Price_Txt"), "3000");
    const json& refused = Dump("refused");
    EXPECT_EQ(Text(refused, "toastMessage_Txt"), "你需要更多钻石");
    EXPECT_EQ(Sounds(refused, "BossBuyFailed"), 1);
    EXPECT_EQ(Text(refused, "Consumables_BG/Consumables_Txt"), "250");
    EXPECT_EQ(Text(Dump("gems-added"), "Consumables_BG/Consumables_Txt"), "3250");
    const json& bought = Dump("bought");
    EXPECT_EQ(Sounds(bought, "BossBuySucceed"), 1);
    EXPECT_EQ(Text(bought, "Consumables_BG/Consumables_Txt"), "250");
    EXPECT_EQ(Text(bought, "Price_Txt"), "<none>");  // the buy panel is gone
    EXPECT_EQ(bought["prefs"]["Spartan"], "unlocked");
    EXPECT_EQ(Dump("information")["screen"], "InfoBoss_Gui");
    EXPECT_EQ(Text(Dump("information"), "troopBossInfo_Txt"), "斯巴达勇士");
    EXPECT_EQ(Dump("information-closed")["screen"], "Shop_Gui");
    // On the shop Back only sounds.
    EXPECT_EQ(Dump("back-on-shop")["screen"], "Shop_Gui");
    EXPECT_EQ(Sounds(Dump("back-on-shop"), "MenuBack"), 1);
    EXPECT_EQ(Dump("set-up")["screen"], "SetUpArmy_Gui");
}

TEST_F(ScriptedPlay, ATroopUpgradedToLevelThree) {
    ASSERT_EQ(Play(kScripts / "upgrade-level-3.json"), 0) << err_;
    // The back button tapped during the opening lands on the clear fade layer: the screen opens.
    EXPECT_EQ(Dump("back-during-opening")["screen"], "Between");
    EXPECT_EQ(Dump("upgrades")["screen"], "UpgradeStatsValues_Gui");
    EXPECT_EQ(Text(Dump("upgrades"), "Panel Man/troopLevel1_Txt"), "等级 1");
    const json& two = Dump("man-level-2");
    EXPECT_EQ(Text(two, "Panel Man/troopLevel1_Txt"), "等级 2");
    EXPECT_EQ(Sounds(two, "UpgradeSucceed"), 1);
    const json& three = Dump("man-level-3");
    EXPECT_EQ(Text(three, "Panel Man/troopLevel1_Txt"), "等级 3");
    EXPECT_EQ(Text(three, "Panel Man/Upgrade_Btn/Caption"), "最大");
    EXPECT_EQ(Text(three, "Panel Man/health1_Txt"), "130 (最大)");
    EXPECT_EQ(Sounds(Dump("man-refused"), "UpgradeFailed"), 1);
    EXPECT_EQ(Text(Dump("man-refused"), "Consumables_BG/Consumables_Txt"), Text(three, "Consumables_BG/Consumables_Txt"));
    EXPECT_EQ(Dump("menu")["screen"], "CanQuit");  // one frame after the back button
    EXPECT_EQ(Text(Dump("set-up-man"), "troopInfo_Txt"), "民兵 - 等级 3");
}

TEST_F(ScriptedPlay, ABattleRetriedAtFourTimesEndsAsAtOnceInFewerFrames) {
    ASSERT_EQ(Play(kScripts / "battle-pace.json"), 0) << err_;
    EXPECT_EQ(Dump("battle-1x")["pace"], 1);
    EXPECT_EQ(Dump("battle-start")["pace"], 1);
    EXPECT_EQ(Dump("battle-4x")["pace"], 4);
    EXPECT_EQ(Sounds(Dump("battle-4x"), "MenuClick"), 1);
    // Space pauses (the pause runs at 1x) and resumes at the pace chosen.
    EXPECT_EQ(Dump("paused")["screen"], "Pause_Gui");
    EXPECT_EQ(Dump("paused")["pace"], 1);
    EXPECT_EQ(Dump("resumed")["screen"], "Game_Gui");
    EXPECT_EQ(Dump("resumed")["pace"], 4);
    // The same battle, the same result bytes, in well under half the frames; the game over and
    // the next battle run at 1x.
    const json& once = Dump("over-1x");
    const json& fast = Dump("over-4x");
    ASSERT_TRUE(fast["battle"].is_object());
    EXPECT_EQ(fast["battle"].dump(), once["battle"].dump());
    const int onceFrames = once["frames"].get<int>() - Dump("battle-1x")["frames"].get<int>();
    const int fastFrames = fast["frames"].get<int>() - Dump("resumed")["frames"].get<int>();
    EXPECT_LT(fastFrames * 2, onceFrames);
    EXPECT_EQ(fast["pace"], 1);
    EXPECT_EQ(Dump("next-battle")["pace"], 1);
}

TEST_F(ScriptedPlay, OnATallScreenUnitsStandWhereTheTapsLand) {
    // The set-up camera is switched on only when its screen opens; it still takes the tall
    // screen's shape, so its rays go where the finger is.
    ASSERT_EQ(Play(kScripts / "portrait-placement.json", "--size 1080x2340"), 0) << err_;
    const json& placed = Dump("placed");
    ASSERT_EQ(placed["units"]["blue"].size(), 5u);
    for (const json& unit : placed["units"]["blue"]) EXPECT_LT(unit["x"].get<float>(), 0.0f);
    ASSERT_EQ(placed["units"]["red"].size(), 1u);  // the tap right of the middle is red's half
    EXPECT_GE(placed["units"]["red"][0]["x"].get<float>(), 0.0f);
}

TEST_F(ScriptedPlay, SettingsSwitchedOffStayOffInTheNextRunAndMusicOffStaysSilentThroughABattle) {
    ASSERT_EQ(Play(kScripts / "settings-run-1.json"), 0) << err_;
    EXPECT_EQ(Dump("menu")["music"]["listener"], 1);
    const json& off = Dump("switched-off");
    EXPECT_EQ(off["prefs"]["MusicSetUp"], 0);
    EXPECT_EQ(off["prefs"]["SoundSetUp"], 0);
    const json silentMenu = json::parse(R"({"lastType": "MENU", "tracks": [{"track": "MENU", "volume": 0}], "listener": 0})");
    EXPECT_EQ(off["music"], silentMenu);

    // The second run on the same folder starts silent, with both switches off: switching music
    // on restores its volume (so it was off), and it goes off again before the battle.
    ASSERT_EQ(Play(kScripts / "settings-run-2.json"), 0) << err_;
    EXPECT_EQ(Dump("menu")["music"], silentMenu);
    EXPECT_EQ(Dump("menu")["prefs"]["SoundSetUp"], 0);
    EXPECT_EQ(Dump("music-on")["music"]["tracks"], json::parse(R"([{"track": "MENU", "volume": 0.6}])"));
    EXPECT_EQ(Dump("music-on")["music"]["listener"], 0);  // the sound switch is still off
    EXPECT_EQ(Dump("music-off")["music"], silentMenu);

    // Through the battle and its end only the music's type changes: no track starts, no volume rises.
    std::vector<std::string> types;
    for (const std::string& label : labels_) {
        if (label.rfind("battle-", 0) != 0 && label != "game-over" && label != "menu-again") continue;
        const json& music = Dump(label)["music"];
        EXPECT_EQ(music["tracks"], silentMenu["tracks"]) << label;
        EXPECT_EQ(music["listener"], 0) << label;
        if (types.empty() || types.back() != music["lastType"]) types.push_back(music["lastType"]);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"FIGHT", "FIGHT_END", "MENU"}));
    EXPECT_EQ(Dump("game-over")["battle"]["result"], "Win");
}

TEST_F(ScriptedPlay, TheTutorialRunsEveryStepAndComesBackToAnOrdinaryMenu) {
    ASSERT_EQ(Play(kData / "scripts" / "tutorial.json"), 0) << err_;
    const json& menu = Dump("01-menu-first-start");
    EXPECT_FALSE(menu.contains("tutorialStep"));
    const int gems = menu["gems"];
    const char* steps[] = {"03-joystick", "04-zoom", "05-place", "06-start", "07-free-look", "08-battle", "09-completed"};
    for (int i = 0; i < 7; ++i) {
        const json& d = Dump(steps[i]);
        EXPECT_EQ(d["scene"], "TutorialScene") << steps[i];
        EXPECT_EQ(d["tutorialStep"], i + 1) << steps[i];
        EXPECT_TRUE(Shows(d, "TutorialSetUpArmy_Gui")) << steps[i];
    }
    EXPECT_EQ(Text(Dump("04-zoom"), "zoomSteam_Txt"), "用两根手指捏合或滚动鼠标滚轮来缩放镜头");
    for (const json& unit : Dump("06-start")["units"]["blue"]) EXPECT_EQ(unit["level"], 2);
    EXPECT_EQ(Dump("09-completed")["battle"]["result"], "Win");
    const json& again = Dump("10-menu-again");
    EXPECT_EQ(again["scene"], "MainScene");
    EXPECT_FALSE(again.contains("tutorialStep"));
    EXPECT_TRUE(Shows(again, "Main_Gui"));
    EXPECT_EQ(again["gems"], gems);  // no second first-start gift
    EXPECT_EQ(again["prefs"], menu["prefs"]);
}

// On a tall screen the script's points scale to it and the tutorial's own cameras cover it, so
// its three taps place three units on the blue half and the battle is won as in landscape.
TEST_F(ScriptedPlay, TheTutorialPlaysOnAPortraitScreen) {
    ASSERT_EQ(Play(kData / "scripts" / "tutorial.json", "--size 1080x2340"), 0) << err_;
    const json& placed = Dump("06-start")["units"]["blue"];
    ASSERT_EQ(placed.size(), 3u);
    for (const json& unit : placed) EXPECT_LT(unit["x"].get<double>(), 0.0);
    EXPECT_EQ(Dump("09-completed")["battle"]["result"], "Win");
}

// Skip leaves the tutorial from the joystick step and from a battle under way (pressed twice at the
// joystick: only the first press counts); either way the menu comes back as it was left.
TEST_F(ScriptedPlay, SkipLeavesTheTutorialAtTheJoystickAndDuringItsBattle) {
    for (const char* script : {"tutorial-skip-joystick.json", "tutorial-skip-battle.json"}) {
        SCOPED_TRACE(script);
        ASSERT_EQ(Play(kScripts / script), 0) << err_;
        const json& menu = Dump("menu");
        const std::string inTutorial = dumps_.count("joystick") ? "joystick" : "battle";
        const json& skipped = Dump(inTutorial);
        EXPECT_EQ(skipped["scene"], "TutorialScene");
        EXPECT_TRUE(Shows(skipped, "TutorialSetUpArmy_Gui"));
        if (inTutorial == "battle") {
            EXPECT_EQ(skipped["cameraType"], "Best");
            EXPECT_EQ(skipped["music"]["lastType"], "FIGHT");
            EXPECT_FALSE(skipped["units"]["blue"].empty());
        } else {
            EXPECT_EQ(skipped["tutorialStep"], 1);
        }
        const json& again = Dump("menu-again");
        EXPECT_TRUE(Shows(again, "Main_Gui"));
        EXPECT_EQ(again["music"]["lastType"], "MENU");
        EXPECT_EQ(again["gems"], menu["gems"]);
        EXPECT_EQ(again["prefs"], menu["prefs"]);
        fs::remove_all(dir_ / "data");
    }
}

}  // namespace

namespace {

// Scripted host files: the oppo channel shows its buttons, each reaching the host; a menu video
// waits for the host's report and pays once.
TEST_F(ScriptedPlay, AnOppoHostShowsItsMenuButtonsAndAVideoPaysOnce) {
    ASSERT_EQ(Play(kScripts / "host-oppo-menu.json", "--host " + (kScripts / "host-oppo.json").string()), 0) << err_;
    const json& menu = Dump("menu");
    EXPECT_EQ(Text(menu, "yinsi_Btn/Caption"), "隐私政策");
    EXPECT_EQ(Text(menu, "kefu_Btn/Caption"), "客服");
    EXPECT_EQ(Text(menu, "moreGame_Btn/Caption"), "更多游戏");
    EXPECT_EQ(Text(menu, "lang_Btn/Caption"), "<none>");  // only the hw channel has it
    const std::vector<std::string> calls = menu["hostCalls"];
    for (const char* asked : {"changeState(1)", "getChannel()", "getAge()", "getReward()"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), asked), calls.end()) << asked;
    // The lang key comes from the health notice, which runs before the menu.
    if (menu["prefs"].contains("lang")) {
        EXPECT_EQ(menu["prefs"]["lang"], "zh");
    }

    EXPECT_EQ(Dump("privacy")["hostCalls"], json::array({"clickYS()"}));
    EXPECT_EQ(Dump("service")["hostCalls"], json::array({"openDialog(\"客服邮箱\", \"service@ragfield.example.invalid\")"}));
    EXPECT_EQ(Dump("more-games")["hostCalls"], json::array({"moreGame()"}));

    // The store pictures of the menu: ten formats numbered on, RGB at their exact sizes.
    ASSERT_EQ(pictures_.size(), 1u);
    ASSERT_EQ(pictures_[0].size(), 10u);
    EXPECT_EQ(pictures_[0][3], json::parse(R"({"file": "Feature/Screenshot_3.png", "width": 1024, "height": 500})"));
    EXPECT_EQ(pictures_[0][7]["file"], "5.5 Inch/Screenshot_7.png");
    for (const json& p : pictures_[0]) {
        const PngHeader h = ReadPngHeader(dir_ / "store-oppo" / p["file"].get<std::string>());
        EXPECT_EQ(h.width, p["width"]) << p;
        EXPECT_EQ(h.height, p["height"]) << p;
        EXPECT_EQ(h.colourType, 2) << p;
    }

    const int gems = Dump("video-open")["gems"];
    EXPECT_EQ(Dump("video-open")["hostCalls"], json::array({"openVideo()"}));
    EXPECT_EQ(Dump("video-watched")["gems"], gems + 2000);
    EXPECT_EQ(Dump("video-again")["gems"], gems + 2000);  // a second report pays nothing
}

// The overseas channel shows no host button, no age plate question and no gem video.
TEST_F(ScriptedPlay, AnOverseasHostShowsNoHostButtonsAndNoVideos) {
    EXPECT_EQ(Play(kScripts / "host-overseas-menu.json", "--host " + (kScripts / "host-overseas.json").string()), 2);
    const json& menu = Dump("menu");
    for (const char* button : {"yinsi_Btn/Caption", "kefu_Btn/Caption", "moreGame_Btn/Caption", "lang_Btn/Caption"})
        EXPECT_EQ(Text(menu, button), "<none>") << button;
    const std::vector<std::string> calls = menu["hostCalls"];
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "getAge()"), calls.end());  // no plate, no age asked
    if (menu["prefs"].contains("lang")) {
        EXPECT_EQ(menu["prefs"]["lang"], "en");
    }
    EXPECT_EQ(Dump("shop")["screen"], "Shop_Gui");
    // The shop's gem video cannot be tapped: the script's last step waits for it in vain.
    EXPECT_NE(err_.find("steps[5].waitFor: \"AddGemBtn\" not ready after 1 s"), std::string::npos) << err_;
}

// With a host the tour reports each screen's state as it passes: the menu 1, a play mode 2, a game
// over 3, the upgrades 5 and the shop 7, at the dumps where those screens open.
TEST_F(ScriptedPlay, TheTourReportsEveryScreenStateToItsHost) {
    std::ofstream(dir_ / "host.json") << R"({"isTest": false, "getChannel": "none", "getReward": true})";
    ASSERT_EQ(Play(kData / "scripts" / "tour.json", "--host " + (dir_ / "host.json").string()), 0) << err_;
    const auto states = [&](const std::string& label) {
        std::vector<std::string> out;
        for (const json& call : Dump(label)["hostCalls"])
            if (call.get<std::string>().rfind("changeState(", 0) == 0) out.push_back(call);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(states("01-menu"), V{"changeState(1)"});
    EXPECT_EQ(states("02-fade-to-set-up"), V{"changeState(2)"});
    EXPECT_EQ(states("07-level-1-won"), V{"changeState(3)"});
    EXPECT_EQ(states("26-shop-locked-boss"), (V{"changeState(1)", "changeState(7)"}));
    EXPECT_EQ(states("34-upgrades"), (V{"changeState(1)", "changeState(5)"}));
}

}  // namespace
