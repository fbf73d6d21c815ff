// The scripted plays of this folder and the tour, each run by `ragfield-sim play` on a fresh data
// folder as a player would play them: every script starts at the main menu and its dumps show
// what the screens showed at each point.
#include <gtest/gtest.h>

#include <unistd.h>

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
    // file names in its export steps are made paths in the test's folder. Returns the exit status.
    int Play(const fs::path& script, const std::string& extra = "") {
        std::ifstream in(script);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        for (size_t at = text.find("\"export\": \""); at != std::string::npos; at = text.find("\"export\": \"", at + 1))
            text.insert(at + 11, dir_.string() + "/");
        const fs::path copy = dir_ / script.filename();
        std::ofstream(copy) << text;
        const rf::test::SimRun r = rf::test::RunSim("play " + copy.string() + " --data-dir " + (dir_ / "data").string() + " " + extra);
        err_ = r.err;
        labels_.clear();
        dumps_.clear();
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            json d = json::parse(line, nullptr, false);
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
};

}  // namespace

namespace {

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

}  // namespace
