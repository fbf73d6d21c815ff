// The runner's level commands: battle files that name a level, the level budgets, and the
// `levels` and `progress` commands, through the parsers and the ragfield-sim binary.
#include <gtest/gtest.h>

#include "support/RunSim.h"

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "army/Roster.h"
#include "tools/sim/LevelBattleFile.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimSession.h"

using namespace rf;
using namespace rf::sim;
using rf::test::RunSim;
using rf::test::SimRun;

namespace {

// The folder name depends only on the process id, so two of these alive at once in one process
// share a folder, and the first to be destroyed deletes it for both. Each test therefore keeps a
// single one. The destructor also removes whatever a run left inside, such as a progress store.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("ragfield-levelrun-" + std::to_string(getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path reaches a child process.
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};

// One campaign level of 100 gold and 10 troops, one epic level.
LevelsContent Levels() {
    // The same LevelValues is stored twice: the epic level takes 1000 gold but keeps the troop
    // allowance of 10 set for the campaign level. With one level in each list, number 1 is the
    // only valid number, which the error texts "levels 1-1" rely on.
    LevelsContent c;
    LevelValues l;
    l.availableGold = 100;
    l.availableArmy = 10;
    c.campaign = {l};
    l.availableGold = 1000;
    c.epic = {l};
    return c;
}

std::string LevelError(const std::string& text) {
    const LevelsContent levels = Levels();
    return ParseLevelBattleFile(text, {}, nullptr, &levels).error;
}

}  // namespace

TEST(LevelBattleFile, TheLevelFieldIsCheckedByItsPath) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"seed": 1, "level": {"mode": "campaign", "number": 1}, "red": [], "blue": []})", "red, level: a file has exactly one of red and level"},
        {R"({"seed": 1, "level": {"mode": "custom", "number": 1}, "blue": []})", "level.mode: expected \"campaign\" or \"epic\""},
        {R"({"seed": 1, "level": {"mode": "campaign", "number": 2}, "blue": []})", "level.number: the campaign has levels 1-1"},
        {R"({"seed": 1, "level": {"mode": "epic", "number": 0}, "blue": []})", "level.number: the epic has levels 1-1"},
        {R"({"seed": 1, "level": {"mode": "epic", "number": 1, "bonusArmy": true}, "blue": []})", "level.bonusArmy: bonuses are for campaign levels only"},
        {R"({"seed": 1, "level": {"mode": "campaign", "number": 1, "bonus": true}, "blue": []})", "level.bonus: unknown field"},
        {R"({"seed": 1, "level": {"mode": "campaign", "number": 1}, "blue": [{"troop": "Giant", "x": -5, "z": 0}]})",
         "blue[0].level: Giant always stands at level 2 in a level"},
        {R"({"seed": 1, "level": {"mode": "campaign", "number": 1}, "blue": [{"troop": "Man", "x": 5, "z": 0}]})", "blue[0].x: blue units need"},
        {R"({"seed": 1, "blue": []})", "red: missing field"},
    };
    // rfind with position 0 matches only at the start, so each expected text is a prefix and may
    // stop early, as the blue[0].x row does. If a file is accepted with an empty error, rfind
    // gives npos and the row fails.
    for (const Case& c : cases) EXPECT_EQ(LevelError(c.text).rfind(c.error, 0), 0u) << "got: " << LevelError(c.text);
    const LevelsContent levels = Levels();
    // The counterpart of the refused Giant above: a Hwacha that states level 2 passes. Red stays
    // empty after parsing, because the file only names the level and the parser does not fill in
    // its army.
    auto ok = ParseLevelBattleFile(R"({"seed": 3, "level": {"mode": "campaign", "number": 1, "bonusGold": true},
                                      "blue": [{"troop": "Hwacha", "x": -5, "z": 0, "level": 2}]})", {}, nullptr, &levels);
    ASSERT_TRUE(ok.value) << ok.error;
    EXPECT_TRUE(ok.value->NamesLevel());
    EXPECT_TRUE(ok.value->level.bonusGold);
    EXPECT_TRUE(ok.value->battle.red.empty());
}

TEST(LevelBattleFile, BudgetsAreCheckedGoldFirst) {
    // Round prices make the sums easy to follow: one Knight and one Man cost exactly the 100 gold
    // of the campaign level.
    Roster roster;
    roster.Get(Army::Man).price = 10;
    roster.Get(Army::Knight).price = 90;
    const LevelsContent levels = Levels();
    // Each letter is one unit: K is a Knight, any other letter a Man. All units stand on the same
    // spot, which is fine here because the budget check looks at prices and head count and not at
    // positions.
    auto check = [&](const std::string& blue, bool bonusGold = false) {
        LevelBattleFile f;
        f.level = {GameMode::Levels, 1, bonusGold, false};
        for (char c : blue) f.battle.blue.push_back({c == 'K' ? Army::Knight : Army::Man, -5, 0, 0});
        return CheckLevelBudgets(f, levels, roster);
    };
    EXPECT_EQ(check("KM"), "");           // 100 of 100 gold
    EXPECT_EQ(check("MMMMMMMMMM"), "");   // 10 of 10 troops
    EXPECT_EQ(check("KMM"), "blue: 110 gold is over the gold budget of 100 of campaign level 1");
    EXPECT_EQ(check("KMM", true), "");    // the gold bonus: 100 + 50
    // Eleven Man cost 110 gold, which the bonus budget of 150 covers, so only the head count is
    // over. It also shows that the gold bonus leaves the troop allowance at 10.
    EXPECT_EQ(check("MMMMMMMMMMM", true), "blue: 11 troops are over the troop allowance of 10 of campaign level 1");
    // Both limits are broken: 2 x 90 + 11 x 10 = 290 gold, and 13 troops against 10. The gold
    // message is the one expected, which fixes the order of the two checks.
    EXPECT_EQ(check("KKMMMMMMMMMMM"), "blue: 290 gold is over the gold budget of 100 of campaign level 1");
}

TEST(LevelRunner, BinaryRefusesOverBudgetAndBrokenLevelFilesWithExitTwo) {
    TempDir dir;
    // One knight more than the first level's gold buys.
    const int gold = nlohmann::json::parse(RunSim("levels").out)["levels"][0]["availableGold"];
    // The price comes from the same default roster file as the game's, and the gold from the
    // binary's own listing, so the test follows changes in the game data.
    const auto loaded = Roster::Load(Roster::DefaultFile());
    ASSERT_TRUE(loaded.ok());
    const int32_t price = loaded.roster->Get(Army::Knight).price;
    nlohmann::json blue = nlohmann::json::array();
    // The <= adds one Knight to the rounded-down number the gold buys, so the total is above the
    // budget whatever the price. With 100 gold and a price of 65 that is 100 / 65 + 1 = 2 Knights
    // for 130 gold.
    for (int k = 0; k <= gold / price; ++k) blue.push_back({{"troop", "Knight"}, {"x", -10}, {"z", 5 * k - 20}});
    const std::string over = dir.Write("over.json", nlohmann::json{{"seed", 1}, {"level", {{"mode", "campaign"}, {"number", 1}}}, {"blue", blue}}.dump());
    SimRun r = RunSim("battle " + over);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole of stderr is compared, so the message must name the file and be the only line
    // written.
    EXPECT_EQ(r.err, "ragfield-sim: " + over + ": blue: " + std::to_string(price * int(blue.size())) +
                         " gold is over the gold budget of " + std::to_string(gold) + " of campaign level 1\n");

    // This is well-formed JSON with the expected keys, so it gets past the JSON parser and is
    // refused for its content.
    const std::string broken = dir.Write("levels.json", R"({"unlockEpicLevelsIndex": 0, "campaign": [], "epic": []})");
    r = RunSim("levels --levels " + broken);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ragfield-sim: " + broken + ": campaign: the list is empty\n");
}

TEST(LevelRunner, ALevelBattleHoldsExactlyBlueAndTheLevelsArmy) {
    TempDir dir;
    const std::string file = dir.Write("level.json", R"({"seed": 1, "level": {"mode": "campaign", "number": 1},
        "blue": [{"troop": "Man", "x": -10, "z": 0}, {"troop": "Archer", "x": -14, "z": 3}]})");
    // The test reads only the unit counts, which do not depend on who wins, so the battle is cut
    // off after one second.
    SimRun r = RunSim("battle " + file + " --max-seconds 1");
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    auto levels = nlohmann::json::parse(RunSim("levels").out);
    EXPECT_EQ(doc["blue"]["units"], 2);
    // The red count is compared with the binary's own level listing instead of a fixed number, so
    // editing the level's army does not break the test.
    EXPECT_EQ(doc["red"]["units"], levels["levels"][0]["red"]["units"]);
}

TEST(LevelRunner, ProgressRunsSurviveARestartOnOneFolder) {
    TempDir dir;
    // Level 3 is not open after one win; the campaign wins that open the epic levels follow.
    const int unlock = nlohmann::json::parse(RunSim("levels").out)["unlockEpicLevelsIndex"];
    // The win on level 3 must come right after the first win: once the loop below has won level 2,
    // the level would be open and the step would no longer be refused. Steps 0 and 1 are these
    // two.
    nlohmann::json steps = {{{"won", "campaign"}, {"number", 1}}, {{"won", "campaign"}, {"number", 3}}};
    for (int n = 2; n <= unlock; ++n) steps.push_back({{"won", "campaign"}, {"number", n}});
    // Remembers where the gems step lands, since the loop's length depends on the data. With an
    // unlock value of 5 the loop adds 4 steps, so gems is step 6, the purchase step 7 and the epic
    // win step 8, which is shop + 2.
    const size_t shop = steps.size();
    steps.push_back({{"gems", 3000}});
    steps.push_back({{"buy", "Spartan"}});
    steps.push_back({{"won", "epic"}, {"number", 1}});
    const std::string script = dir.Write("script.json", steps.dump());
    const std::string data = (dir.path / "data").string();
    SimRun first = RunSim("progress " + script + " --data-dir " + data);
    ASSERT_EQ(first.status, 0) << first.err;
    auto a = nlohmann::json::parse(first.out);
    EXPECT_EQ(a["gems"], 250);  // the gift, then 3000 in and 3000 out
    // For an unlock value below 2 the loop adds nothing, but the win on level 1 still counts,
    // hence the minimum of 1. The refused win on level 3 adds nothing to the count.
    EXPECT_EQ(a["campaign"]["count"], std::max(unlock, 1));
    EXPECT_EQ(a["steps"][1]["done"], false);  // campaign level 3 was not open
    EXPECT_EQ(a["steps"][shop + 2]["firstWin"], true);
    // Events number levels from 0 while the steps number them from 1, so the win on level 1 is
    // logged as level 0.
    EXPECT_EQ(a["events"][0], nlohmann::json::array({"Unique_Level_Won", "ID_Level 0"}));
    EXPECT_EQ(a["prefs"]["Spartan"], "unlocked");
    EXPECT_EQ(a["prefs"]["DateInstallation"], "2000-01-01T00:00:00");

    // No script is passed, so everything in this result comes from the folder. The clock is set to
    // a different date on purpose: equal prefs then also show that the installation date was kept
    // and not written again.
    SimRun second = RunSim("progress --data-dir " + data + " --now 2001-02-03T04:05:06");
    ASSERT_EQ(second.status, 0) << second.err;
    auto b = nlohmann::json::parse(second.out);
    EXPECT_EQ(b["gems"], 250);  // no second gift
    EXPECT_EQ(b["epic"]["count"], 1);
    EXPECT_EQ(b["prefs"], a["prefs"]);
    EXPECT_EQ(b["log"], nlohmann::json::array());  // nothing created again

    EXPECT_EQ(RunSim("progress").status, 2);  // never on the player's own store
}

TEST(LevelRunner, CommandLineOfTheLevelCommands) {
    // The parser is called directly and no process starts, so the files named here need not exist.
    auto p = ParseCommandLine({"progress", "s.json", "--data-dir", "d", "--levels", "l.json"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->command, Command::Progress);
    EXPECT_EQ(p.options->file, "s.json");
    EXPECT_EQ(p.options->levelsFile, "l.json");
    // The script is optional and its absence leaves an empty file name, but the data folder is
    // required.
    EXPECT_EQ(ParseCommandLine({"progress", "--data-dir", "d"}).options->file, "");
    EXPECT_NE(ParseCommandLine({"progress"}).error.find("progress needs --data-dir"), std::string::npos);
    EXPECT_EQ(ParseCommandLine({"levels"}).options->command, Command::Levels);
}

// A scripted authoring run with the real troop templates: the authoring's free-spot test and the
// level loader's overlap rule agree, so an authored army always loads.
TEST(LevelAuthoring, AnAuthoredArmyLoadsAsALevel) {
    DataErrors errors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    ASSERT_TRUE(content) << errors.Text();
    SimSession session(*content, 1, false);
    ASSERT_TRUE(session.ok()) << session.error();
    Level_Manager& lm = session.levelManager();
    lm.CreateLevels = true;
    int placed = 0, refused = 0;
    // A tight grid of mixed types: some spots are taken by a neighbour's box and are refused.
    const Army kinds[] = {Army::Man, Army::Knight, Army::Giant, Army::CatapultMan, Army::Spartan, Army::WarElephant};
    // The column picks the troop, so each type fills one column, and since 6 is a multiple of 3 it
    // also keeps one level: Man 0, Knight 1, Giant 2 and so on. Spots run from x = 5 in steps of
    // 1.6 and from z = -10 in steps of 1.7, so i = 7 is a Knight at (6.6, -8.3).
    for (int i = 0; i < 36; ++i) {
        // Despite its name the call also places the unit when it answers true: the file written
        // below must hold exactly as many red units as were accepted here.
        const bool ok = lm.CanPlaceLevelArmy(kinds[i % 6], 5.0f + static_cast<float>(i % 6) * 1.6f, -10.0f + static_cast<float>(i / 6) * 1.7f, i % 3);
        ok ? ++placed : ++refused;
    }
    EXPECT_GT(placed, 6);
    // Without a refusal the grid would never have exercised the overlap rule, and the successful
    // load at the end would show little.
    EXPECT_GT(refused, 0);
    TempDir dir;
    const std::string file = (dir.path / "authored.json").string();
    std::string error;
    ASSERT_TRUE(lm.CreateLevel(file, error)) << error;
    std::ifstream in(file);
    // Only the red army is taken from the authored file; the gold, design and rewards of the level
    // are filled in by hand below.
    nlohmann::json red = nlohmann::json::parse(in)["red"];
    ASSERT_EQ(red.size(), static_cast<size_t>(placed));
    nlohmann::json level = {{"availableGold", 500}, {"availableArmy", 10}, {"design", "Forest"}, {"isBossLevel", true}, {"bossReward", 100},
                            {"epic_Reward_First_Time", 0}, {"epic_Reward", 0}, {"red", red}};
    // The epic level starts as a copy with the same army. Its boss reward is cleared and its two
    // epic rewards are set, the reverse of the campaign level.
    nlohmann::json epic = level;
    epic["bossReward"] = 0;
    epic["epic_Reward_First_Time"] = 300;
    epic["epic_Reward"] = 100;
    // The inner braces around level and epic turn each into an array of one level, as the loader
    // expects lists.
    const nlohmann::json doc = {{"unlockEpicLevelsIndex", 1}, {"campaign", {level}}, {"epic", {epic}}};
    LevelsLoadResult loaded =
        ParseLevels(doc.dump(), "authored", [&session](Army t, float x, float z) { return session.PlacementBox(t, x, z, false); });
    EXPECT_TRUE(loaded.ok()) << loaded.error;
}

TEST(LevelRunner, BattleAndLevelsRunsNeverOpenAFileStore) {
    TempDir dir;
    // Only the parent folder exists at this point. This one is deliberately not created, so
    // finding it at the end means that a run made it.
    const std::string home = (dir.path / "xdg").string();
    const std::string file = dir.Write("level.json", R"({"seed": 1, "level": {"mode": "campaign", "number": 1},
        "blue": [{"troop": "Man", "x": -10, "z": 0}]})");
    // The runs inherit a home of their own, so a store opened anywhere would show up there.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    // EXPECT rather than ASSERT, so that a failing run does not leave the test before HOME is put
    // back for the tests after it.
    for (const std::string& args : {"battle " + file + " --max-seconds 1", std::string("levels")})
        EXPECT_EQ(RunSim(args).status, 0);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(home));
}
