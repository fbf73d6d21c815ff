// `ragfield-sim play` end to end, in process: a start runs exactly what `ragfield-sim battle` runs
// on the exported file (also after a retry), loads show and keep the file's units and levels, the
// desktop mapping works through the script's mouse and keys, runs repeat byte for byte, and steps
// that cannot run stop the run with one line.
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

// A blue line of knights and a red block of archers, placed by touch groups.
const char* kPlaced = R"(
    {"toggle": "Knight_Toggle", "on": true}, {"line": [[470, 300], [470, 440]], "count": 4},
    {"toggle": "Archer_Toggle", "on": true}, {"block": [[800, 320], [840, 400]], "count": 6})";

TEST_F(PlayRun, StartRunsWhatTheBattleCommandRunsOnTheExportAlsoAfterARetry) {
    ASSERT_EQ(Play(std::string(R"({"seed": 11, "steps": [)") + kPlaced + R"(, {"dump": "placed"},
        {"click": "startGame_Btn"}, {"dump": "started"}, {"export": ")" + Path("first.json") + R"("},
        {"waitFor": "Battle_Gui/restart_Btn", "timeout": 600}, {"dump": "first"},
        {"click": "restart_Btn"}, {"dump": "back"},
        {"key": "Enter"}, {"export": ")" + Path("second.json") + R"("}, {"waitFor": "restart_Btn", "timeout": 600}, {"dump": "second"}]})"),
              0)
        << err_;
    EXPECT_EQ(Dump("placed")["units"]["blue"].size(), 4u);
    EXPECT_EQ(Dump("placed")["units"]["red"].size(), 6u);
    EXPECT_EQ(Dump("placed")["screens"], json::parse(R"(["SetupArmy_TouchCanvas", "SetupArmy_JoystickCanvas", "SetUpArmy Canvas"])"));
    // A click starts the battle and the frames run on as usual: it is under way, not over.
    EXPECT_EQ(Dump("started")["screen"], "Battle");
    EXPECT_EQ(Dump("started")["screens"], json::parse(R"(["Battle_TapCanvas", "Battle Canvas"])"));
    EXPECT_EQ(Dump("started")["battle"], nullptr);
    EXPECT_EQ(Dump("started")["timeScale"], 1);
    ASSERT_EQ(Dump("first")["screen"], "Over");
    EXPECT_EQ(Dump("first")["battle"].dump(), json::parse(BattleCommand(Path("first.json"))).dump());
    EXPECT_EQ(Dump("first")["frames"].get<double>() - Dump("started")["frames"].get<double>(),
              std::round(Dump("first")["battle"]["seconds"].get<double>() * 60.0));
    EXPECT_EQ(Dump("back")["screen"], "Placing");
    EXPECT_EQ(Dump("back")["units"], Dump("placed")["units"]);
    EXPECT_EQ(Read(Path("second.json")), Read(Path("first.json")));
    EXPECT_EQ(Dump("second")["battle"], Dump("first")["battle"]);
    EXPECT_EQ(json::parse(Read(Path("first.json")))["seed"], 11);
}

TEST_F(PlayRun, ALoadShowsTheFileAndItsLevelsStayThroughRetries) {
    Write("b.json", R"({"seed": 5, "blue": [{"troop": "Archer", "x": -6.25, "z": 1.5, "level": 1},
        {"troop": "Man", "x": -8, "z": -3}], "red": [{"troop": "Knight", "x": 0, "z": 2, "level": 2}]})");
    ASSERT_EQ(Play(R"({"steps": [{"load": ")" + Path("b.json") + R"("}, {"dump": "loaded"}, {"start": true},
        {"key": "Escape"}, {"dump": "retried"}]})"),
              0)
        << err_;
    const json want = json::parse(R"({"blue": [{"troop": "Archer", "x": -6.25, "z": 1.5, "level": 1},
        {"troop": "Man", "x": -8, "z": -3, "level": 0}], "red": [{"troop": "Knight", "x": 0, "z": 2, "level": 2}]})");
    EXPECT_EQ(Dump("loaded")["units"], want);
    EXPECT_EQ(Text(Dump("loaded"), "seed_Txt"), "Seed 5");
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
    ASSERT_EQ(Play(R"({"steps": [{"toggle": "Archer_Toggle", "on": true}, {"tap": [420, 380]}, {"tap": [900, 380]}, {"dump": "x"}]})",
                   {"--data-dir", Path("data")}),
              0)
        << err_;
    ASSERT_EQ(Dump("x")["units"]["blue"].size(), 1u);
    EXPECT_EQ(Dump("x")["units"]["blue"][0]["level"], 1);
    EXPECT_EQ(Dump("x")["units"]["red"][0]["level"], 1);
    EXPECT_EQ(Dump("x")["prefs"]["Archer"], 1);
    EXPECT_EQ(Dump("x")["prefs"]["Knight"], 0);  // the stat keys are made on the first start
    EXPECT_NE(out_.find("\"volume\": 0.5"), std::string::npos);
}

TEST_F(PlayRun, TheSameScriptPrintsTheSameBytes) {
    const std::string script = std::string(R"({"seed": 99, "steps": [{"tap": [420, 380]}, {"tap": [430, 250]},)") + kPlaced +
                               R"(, {"click": "mirror_Btn"}, {"dump": "a"}, {"pinch": [640, 360], "from": 100, "to": 180, "steps": 4},
        {"wheel": -2, "at": [640, 360]}, {"dump": "b"}, {"start": true}, {"dump": "c"}]})";
    ASSERT_EQ(Play(script, {"--max-seconds", "20"}), 0) << err_;
    const std::string first = out_;
    ASSERT_EQ(Play(script, {"--max-seconds", "20"}), 0) << err_;
    EXPECT_EQ(out_, first);
    EXPECT_EQ(Dump("a")["sounds"].size(), 5u);  // two taps, two groups and the mirror: AddTroop each
}

TEST_F(PlayRun, TheMouseAndKeysDriveThePlacement) {
    ASSERT_EQ(Play(R"({"steps": [
        {"key": "LeftShift", "hold": true}, {"press": [420, 300], "button": "left"}, {"drag": [420, 440], "steps": 3, "button": "left"},
        {"release": null, "button": "left"}, {"key": "LeftShift", "hold": false}, {"dump": "line"},
        {"key": "LeftControl", "hold": true}, {"press": [820, 300], "button": "left"}, {"drag": [860, 360], "button": "left"},
        {"release": null, "button": "left"}, {"key": "LeftControl", "hold": false}, {"dump": "block"},
        {"press": [420, 290], "button": "right"}, {"drag": [420, 450], "steps": 20, "button": "right"}, {"release": null, "button": "right"},
        {"dump": "removed"},
        {"wheel": 1, "at": [640, 360]}, {"dump": "in"}, {"wheel": -1, "at": [640, 360]}, {"dump": "out"},
        {"key": "W", "hold": true}, {"wait": 0.5}, {"key": "W", "hold": false}, {"dump": "flown"},
        {"key": "R"}, {"dump": "auto"}, {"toggle": "AutoAction_Toggle", "on": false}, {"key": "R"}, {"dump": "manual"},
        {"key": "Escape"}, {"dump": "escape"},
        {"press": [420, 300], "button": "right"}, {"tap": [470, 330], "button": "left"}, {"release": null, "button": "right"},
        {"dump": "right-held"},
        {"toggle": "AutoAction_Toggle", "on": true}, {"press": [470, 330], "button": "left"}, {"wait": 0.2},
        {"press": [470, 330], "button": "right"}, {"release": null, "button": "right"}, {"release": null, "button": "left"},
        {"dump": "left-held"}]})"),
              0)
        << err_;
    const size_t line = Dump("line")["units"]["blue"].size();
    EXPECT_GT(line, 3u);
    // Evenly spaced along the line from the press to the release.
    const json& units = Dump("line")["units"]["blue"];
    const auto gap = [&](size_t i) {
        return std::hypot(units[i + 1]["x"].get<float>() - units[i]["x"].get<float>(), units[i + 1]["z"].get<float>() - units[i]["z"].get<float>());
    };
    for (size_t i = 1; i + 1 < line; ++i) EXPECT_NEAR(gap(i), gap(0), 0.01f);
    EXPECT_EQ(Dump("block")["units"]["red"].size() > 2, true);
    EXPECT_EQ(Dump("block")["units"]["blue"].size(), line);  // no touch was made by the group drags
    EXPECT_EQ(Dump("removed")["units"]["blue"].size(), 0u);
    EXPECT_EQ(Dump("removed")["units"]["red"], Dump("block")["units"]["red"]);
    EXPECT_EQ(Text(Dump("removed"), "placeRemoveArmy_Btn/Caption"), "Place");
    const auto y = [&](const char* label) { return Dump(label)["camera"][1].get<float>(); };
    EXPECT_LT(y("in"), y("removed"));
    EXPECT_FLOAT_EQ(y("out"), y("removed"));
    EXPECT_GT(Dump("flown")["camera"][2].get<float>(), Dump("out")["camera"][2].get<float>());
    EXPECT_EQ(Text(Dump("auto"), "placeRemoveArmy_Btn/Caption"), "Place");  // the switch takes no clicks
    EXPECT_EQ(Text(Dump("manual"), "placeRemoveArmy_Btn/Caption"), "Remove");
    EXPECT_EQ(Dump("escape")["screen"], "Placing");
    EXPECT_EQ(Dump("escape")["units"], Dump("manual")["units"]);
    // While one button is held the other is ignored: no touch under a held right button, and no
    // removal under a held left one (which placed its unit and keeps it).
    EXPECT_EQ(Dump("right-held")["units"], Dump("escape")["units"]);
    EXPECT_EQ(Dump("left-held")["units"]["blue"].size(), Dump("escape")["units"]["blue"].size() + 1);
}

TEST_F(PlayRun, StepsThatCannotRunStopTheRunWithOneLine) {
    Write("bad.json", R"({"seed": 1, "blue": [{"troop": "Knigt", "x": -3, "z": 0}], "red": []})");
    const struct {
        std::string steps;
        std::string error;
    } cases[] = {
        {R"({"dump": "a"}, {"click": "X"})", "steps[1].click: no element \"X\""},
        {R"({"toggle": "Nope_Toggle", "on": true})", "steps[0].toggle: no element \"Nope_Toggle\""},
        {R"({"click": "restart_Btn"})", "steps[0].click: no element \"restart_Btn\""},
        {std::string(kPlaced) + R"(, {"click": "startGame_Btn"}, {"click": "restart_Btn"})", "steps[5].click: \"restart_Btn\" is not shown"},
        {R"({"waitFor": "Battle_Gui/startGame_Btn", "timeout": 0.25})", "steps[0].waitFor: \"Battle_Gui/startGame_Btn\" not ready after 0.25 s"},
        {R"({"load": ")" + Path("bad.json") + R"("})", "steps[0].load: " + Path("bad.json") + ": blue[0].troop: unknown troop \"Knigt\""},
        {R"({"load": ")" + Path("none.json") + R"("})", "steps[0].load: " + Path("none.json") + ": cannot read the file"},
        {R"({"export": ")" + Path("no/such/dir/x.json") + R"("})", "steps[0].export: " + Path("no/such/dir/x.json") + ": no folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(R"({"steps": [)" + c.steps + "]}"), 2) << c.steps;
        EXPECT_EQ(err_.rfind("ragfield-sim: " + Path("s.json") + ": " + c.error, 0), 0u) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
        if (&c == &cases[0]) {
            EXPECT_EQ(Dump("a")["screen"], "Placing");  // what ran before the failing step was printed
        }
    }
    EXPECT_EQ(Play(R"({"steps": [{"drag": [1, 1]}]})"), 2);
    EXPECT_EQ(err_, "ragfield-sim: " + Path("s.json") + ": steps[0].drag: finger 0 is not pressed\n");
}

TEST_F(PlayRun, ExportButtonsWriteNumberedFilesIntoTheDataFolder) {
    const std::string steps = std::string(R"({"steps": [)") + kPlaced + R"(, {"click": "export_Btn"}, {"key": "F5"}, {"dump": "x"}]})";
    ASSERT_EQ(Play(steps), 0) << err_;
    EXPECT_EQ(Text(Dump("x"), "message_Txt"), "No data folder to export to (start with --data-dir)");
    ASSERT_EQ(Play(steps, {"--data-dir", Path("data")}), 0) << err_;
    EXPECT_EQ(Text(Dump("x"), "message_Txt"), "Exported " + Path("data") + "/battles/battle-2.json");
    EXPECT_EQ(Read(Path("data") + "/battles/battle-1.json"), Read(Path("data") + "/battles/battle-2.json"));
    EXPECT_EQ(json::parse(Read(Path("data") + "/battles/battle-1.json"))["blue"].size(), 4u);
    EXPECT_TRUE(fs::exists(Path("data") + "/prefs.json"));
}

}  // namespace
