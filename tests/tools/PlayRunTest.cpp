// `ragfield-sim play` end to end, in process, on the game from its main menu (Custom mode): a
// start runs exactly what `ragfield-sim battle` runs on the exported file (also after a retry),
// loads show and keep the file's units and levels, runs repeat byte for byte, and steps that
// cannot run stop the run with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "support/RealContent.h"
#include "platform/PreferenceStore.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/PlayCommand.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimSession.h"

using namespace rf;
using namespace rf::sim;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

GameContent& Content() { return test::RealContent(); }

class PlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ragfield-play-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Runs a script; the dumps come back parsed, by label.
    int Play(const std::string& script, std::vector<std::string> extra = {}) {
        Write("s.json", script);
        std::vector<std::string> args{"play", Path("s.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        auto parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        std::ostringstream out, err;
        int code = RunPlay(*parsed.options, Content(), nullptr, out, err);
        out_ = out.str();
        err_ = err.str();
        dumps_.clear();
        std::istringstream lines(out_);
        for (std::string line; std::getline(lines, line);) {
            json d = json::parse(line);
            dumps_[d["label"].get<std::string>()] = d;
        }
        return code;
    }
    const json& Dump(const std::string& label) { return dumps_[label]; }
    static std::string Text(const json& dump, const std::string& name) {
        for (auto it = dump["texts"].begin(); it != dump["texts"].end(); ++it) {
            const std::string& path = it.key();
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) return *it;
        }
        return "<none>";
    }
    // What `ragfield-sim battle FILE` prints for the file.
    static std::string BattleCommand(const std::string& path) {
        auto file = ParseBattleFile(Read(path), FieldLimits{}, nullptr);
        EXPECT_TRUE(file.value) << file.error;
        if (!file.value) return "";
        SimSession session(Content(), file.value->seed, false);
        EXPECT_EQ(session.CheckPlacement(*file.value), "");
        return ToJsonLine(session.RunBattle(*file.value, 600.0));
    }

    fs::path dir_;
    std::string out_, err_;
    std::map<std::string, json> dumps_;
};

// From the warm-up to the Custom set-up screen.
const std::string kToCustom = R"({"waitFor": "Main_Gui/playCustom_Btn"}, {"click": "Main_Gui/playCustom_Btn"},
    {"waitFor": "SetUpArmy_Gui/startGame_Btn"})";
// A blue line of knights and a red block of archers, placed by touch groups.
const std::string kPlaced = kToCustom + R"(,
    {"toggle": "Cavalry_Toggle", "on": true}, {"toggle": "Knight_Toggle", "on": true}, {"line": [[560, 200], [560, 380]], "count": 4},
    {"toggle": "Ranged_Toggle", "on": true}, {"toggle": "Archer_Toggle", "on": true}, {"block": [[820, 300], [900, 400]], "count": 6})";

TEST_F(PlayRun, StartRunsWhatTheBattleCommandRunsOnTheExportAlsoAfterARetry) {
    ASSERT_EQ(Play(R"({"seed": 11, "steps": [)" + kPlaced + R"(, {"dump": "placed"},
        {"click": "startGame_Btn"}, {"dump": "started"},
        {"waitFor": "GameOver_Gui/restart_Btn", "timeout": 600}, {"export": ")" + Path("first.json") + R"("}, {"dump": "first"},
        {"click": "GameOver_Gui/restart_Btn"}, {"waitFor": "SetUpArmy_Gui/startGame_Btn"}, {"dump": "back"},
        {"start": true}, {"export": ")" + Path("second.json") + R"("}, {"dump": "second"}]})"),
              0)
        << err_;
    EXPECT_EQ(Dump("placed")["units"]["blue"].size(), 4u);
    EXPECT_EQ(Dump("placed")["units"]["red"].size(), 6u);
    EXPECT_EQ(Dump("placed")["screen"], "SetUpArmy_Gui");
    EXPECT_EQ(Dump("placed")["cameraType"], "Setup");
    // A click starts the battle and the frames run on as usual: the start's fade is under way.
    EXPECT_EQ(Dump("started")["screen"], "Between");
    EXPECT_EQ(Dump("started")["cameraType"], "Best");
    EXPECT_EQ(Dump("started")["battle"], nullptr);
    ASSERT_NE(Dump("first")["battle"], nullptr);
    EXPECT_EQ(Dump("first")["battle"].dump(), json::parse(BattleCommand(Path("first.json"))).dump());
    EXPECT_EQ(Dump("back")["screen"], "SetUpArmy_Gui");
    EXPECT_EQ(Dump("back")["units"], Dump("placed")["units"]);
    // The start step runs the battle to its result; the retry's file is the first one's but for
    // its seed, drawn anew when the set-up screen opened.
    EXPECT_EQ(Dump("second")["battle"].dump(), json::parse(BattleCommand(Path("second.json"))).dump());
    json first = json::parse(Read(Path("first.json"))), second = json::parse(Read(Path("second.json")));
    EXPECT_EQ(first["blue"], second["blue"]);
    EXPECT_EQ(first["red"], second["red"]);
}

TEST_F(PlayRun, ALoadShowsTheFileAndItsLevelsStayThroughRetries) {
    Write("b.json", R"({"seed": 5, "blue": [{"troop": "Archer", "x": -6.25, "z": 1.5, "level": 1},
        {"troop": "Man", "x": -8, "z": -3}], "red": [{"troop": "Knight", "x": 0, "z": 2, "level": 2}]})");
    ASSERT_EQ(Play(R"({"steps": [)" + kToCustom + R"(, {"load": ")" + Path("b.json") + R"("}, {"dump": "loaded"}, {"start": true},
        {"waitFor": "GameOver_Gui/restart_Btn"}, {"click": "GameOver_Gui/restart_Btn"}, {"waitFor": "SetUpArmy_Gui/startGame_Btn"},
        {"dump": "retried"}]})"),
              0)
        << err_;
    const json want = json::parse(R"({"blue": [{"troop": "Archer", "x": -6.25, "z": 1.5, "level": 1},
        {"troop": "Man", "x": -8, "z": -3, "level": 0}], "red": [{"troop": "Knight", "x": 0, "z": 2, "level": 2}]})");
    EXPECT_EQ(Dump("loaded")["units"], want);
    EXPECT_EQ(Text(Dump("loaded"), "seed_Txt"), "种子 5");
    const Roster& roster = test::RealContent().roster;
    EXPECT_EQ(Text(Dump("loaded"), "armyBlueGold_Txt"),
              std::to_string(roster.Get(Army::Archer).price + roster.Get(Army::Man).price));
    EXPECT_EQ(Text(Dump("loaded"), "armyRedNumber_Txt"), "1/100");
    EXPECT_EQ(Dump("retried")["units"], want);
    EXPECT_EQ(Dump("retried")["battle"]["blue"]["units"], 2);
}

TEST_F(PlayRun, ATroopIsPlacedAtItsStoredLevelAndTheDumpListsTheStore) {
    {
        PreferenceStore prefs(fs::path(Path("data")) / "prefs.json");
        prefs.SetInt("Archer", 1);
        prefs.SetFloat("volume", 0.5f);
        ASSERT_TRUE(prefs.Flush());
    }
    ASSERT_EQ(Play(R"({"steps": [)" + kToCustom + R"(, {"toggle": "Ranged_Toggle", "on": true}, {"toggle": "Archer_Toggle", "on": true},
        {"tap": [560, 300]}, {"tap": [860, 300]}, {"dump": "x"}]})",
                   {"--data-dir", Path("data")}),
              0)
        << err_;
    ASSERT_EQ(Dump("x")["units"]["blue"].size(), 1u);
    EXPECT_EQ(Dump("x")["units"]["blue"][0]["level"], 1);
    EXPECT_EQ(Dump("x")["units"]["red"][0]["level"], 1);
    EXPECT_EQ(Dump("x")["prefs"]["Archer"], 1);
    EXPECT_EQ(Dump("x")["prefs"]["Knight"], 0);  // the stat keys are made on the first start
    EXPECT_EQ(Dump("x")["gems"], 250);           // the first start's gift
    EXPECT_NE(out_.find("\"volume\": 0.5"), std::string::npos);
}

TEST_F(PlayRun, TheSameScriptPrintsTheSameBytes) {
    const std::string script = R"({"seed": 99, "steps": [)" + kPlaced + R"(, {"tap": [500, 250]},
        {"click": "mirror_Btn"}, {"dump": "a"}, {"pinch": [800, 400], "from": 100, "to": 180, "steps": 4},
        {"wheel": -2, "at": [800, 400]}, {"dump": "b"}, {"start": true}, {"dump": "c"}]})";
    ASSERT_EQ(Play(script, {"--max-seconds", "20"}), 0) << err_;
    const std::string first = out_;
    ASSERT_EQ(Play(script, {"--max-seconds", "20"}), 0) << err_;
    EXPECT_EQ(out_, first);
    EXPECT_GT(Dump("a")["units"]["blue"].size(), 4u);
    EXPECT_EQ(Dump("a")["units"]["red"].size(), Dump("a")["units"]["blue"].size());  // mirrored
}

TEST_F(PlayRun, StepsThatCannotRunStopTheRunWithOneLine) {
    Write("bad.json", R"({"seed": 1, "blue": [{"troop": "Knigt", "x": -3, "z": 0}], "red": []})");
    const struct {
        std::string steps;
        std::string error;
    } cases[] = {
        {R"({"dump": "a"}, {"click": "X"})", "steps[1].click: no element \"X\""},
        {R"({"toggle": "Nope_Toggle", "on": true})", "steps[0].toggle: no element \"Nope_Toggle\""},
        {R"({"waitFor": "Main_Gui/playLevels_Btn"}, {"click": "GameOver_Gui/restart_Btn"})",
         "steps[1].click: \"GameOver_Gui/restart_Btn\" is not shown"},
        {R"({"click": "Main_Gui/GameOver_Gui"})", "steps[0].click: no element \"Main_Gui/GameOver_Gui\""},
        {R"({"waitFor": "SetUpArmy_Gui/startGame_Btn", "timeout": 0.25})",
         "steps[0].waitFor: \"SetUpArmy_Gui/startGame_Btn\" not ready after 0.25 s"},
        {kToCustom + R"(, {"load": ")" + Path("bad.json") + R"("})",
         "steps[3].load: " + Path("bad.json") + ": blue[0].troop: unknown troop \"Knigt\""},
        {kToCustom + R"(, {"load": ")" + Path("none.json") + R"("})", "steps[3].load: " + Path("none.json") + ": cannot read the file"},
        {R"({"waitFor": "Main_Gui/playLevels_Btn"}, {"export": ")" + Path("no/such/dir/x.json") + R"("})",
         "steps[1].export: " + Path("no/such/dir/x.json") + ": no folder"},
        {R"({"export": ")" + Path("x.json") + R"("})", "steps[0].export: nothing to export before the main scene"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(R"({"steps": [)" + c.steps + "]}"), 2) << c.steps;
        EXPECT_EQ(err_.rfind("ragfield-sim: " + Path("s.json") + ": " + c.error, 0), 0u) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        if (&c == &cases[0]) {
            // What ran before the failing step was printed: the script started on the health scene.
            EXPECT_EQ(Dump("a")["screen"], "health");
        }
    }
    EXPECT_EQ(Play(R"({"steps": [{"drag": [1, 1]}]})"), 2);
    EXPECT_EQ(err_, "ragfield-sim: " + Path("s.json") + ": steps[0].drag: finger 0 is not pressed\n");
}

TEST_F(PlayRun, ExportButtonAndF5WriteNumberedFilesIntoTheDataFolderAndMMirrors) {
    const std::string steps = R"({"steps": [)" + kPlaced + R"(, {"click": "export_Btn"}, {"key": "F5"}, {"key": "M"}, {"dump": "x"}]})";
    ASSERT_EQ(Play(steps, {"--data-dir", Path("data")}), 0) << err_;
    EXPECT_EQ(Read(Path("data") + "/battles/battle-1.json"), Read(Path("data") + "/battles/battle-2.json"));
    EXPECT_EQ(json::parse(Read(Path("data") + "/battles/battle-1.json"))["blue"].size(), 4u);
    EXPECT_TRUE(fs::exists(Path("data") + "/prefs.json"));
    EXPECT_EQ(Dump("x")["units"]["red"].size(), 4u);  // M mirrors blue onto red
}

// F6 presses the set-up screen's design button: Custom moves to the next field of the cycle, and
// the exported battle is fought there.
TEST_F(PlayRun, F6ShowsTheNextDesignOnTheSetUpScreen) {
    const std::string steps = R"({"steps": [)" + kPlaced + R"(, {"dump": "before"}, {"key": "F6"}, {"dump": "after"}, {"key": "F5"}]})";
    ASSERT_EQ(Play(steps, {"--data-dir", Path("data")}), 0) << err_;
    EXPECT_EQ(Dump("before")["design"], "Forest");
    EXPECT_EQ(Dump("after")["design"], "Icy");
    EXPECT_EQ(json::parse(Read(Path("data") + "/battles/battle-1.json"))["environment"], "Icy");
}

// With a recording host a video waits for the host's "RewardSuccess": the menu's +2000 is granted
// by the first one only, and the dumps list the calls the game made to the host.
TEST_F(PlayRun, AHostVideoIsGrantedOnceByItsFirstRewardSuccess) {
    Write("h.json", R"({"isTest": false, "getChannel": "oppo", "getReward": true})");
    const std::string steps = R"({"steps": [{"waitFor": "Main_Gui/playLevels_Btn"}, {"dump": "menu"},
        {"click": "MainPanel/_rewardBtn"}, {"dump": "video-open"}, {"host": "RewardNode/RewardSuccess"}, {"dump": "granted"},
        {"host": "RewardNode/RewardSuccess"}, {"dump": "again"}, {"host": "Nobody/RewardSuccess"}, {"dump": "nobody"},
        {"click": "Main_Gui/playLevels_Btn"}, {"dump": "mode"}]})";
    ASSERT_EQ(Play(steps, {"--host", Path("h.json")}), 0) << err_;
    // The menu's showing reached the host before the first dump.
    const json& first = Dump("menu")["hostCalls"];
    EXPECT_NE(std::find(first.begin(), first.end(), json("changeState(1)")), first.end()) << first.dump();
    EXPECT_EQ(Dump("video-open")["gems"], Dump("menu")["gems"]);  // the video is still showing
    EXPECT_EQ(Dump("video-open")["hostCalls"], json::array({"openVideo()"}));
    EXPECT_EQ(Dump("granted")["gems"], Dump("menu")["gems"].get<int>() + 2000);
    EXPECT_EQ(Dump("again")["gems"], Dump("granted")["gems"]);  // a second success grants nothing
    EXPECT_EQ(Dump("nobody")["gems"], Dump("granted")["gems"]);
    EXPECT_EQ(Dump("mode")["hostCalls"], json::array({"changeState(2)"}));  // a play mode chosen
    // Without a host the dumps carry no host calls.
    ASSERT_EQ(Play(R"({"steps": [{"waitFor": "Main_Gui/playLevels_Btn"}, {"dump": "plain"}]})"), 0) << err_;
    EXPECT_FALSE(Dump("plain").contains("hostCalls"));
}

}  // namespace
