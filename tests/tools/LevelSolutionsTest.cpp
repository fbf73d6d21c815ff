// Every campaign and epic level of the game has a winning blue army in data/solutions, and the
// level is not so easy that a weak army wins it. One test case per level, so they run side by side;
// each battle goes through the ragfield-sim binary, which also holds blue to the level's budgets.
#include <gtest/gtest.h>

#include "support/RunSim.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "army/LevelsFile.h"
#include "army/Roster.h"

using namespace rf;
using nlohmann::json;
using rf::test::RunSim;
using rf::test::SimRun;

namespace {

struct LevelCase {
    std::string mode;  // "campaign" or "epic"
    int number = 0;    // from 1
};

std::string FileStem(const LevelCase& c);
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.mode << " level " << c.number; }

std::string FileStem(const LevelCase& c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d", c.mode.c_str(), c.number);
    return buf;
}

// One case per level of the game's levels file, so a level without a solution fails.
std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> out;
    LevelsLoadResult r = LoadLevels(DefaultLevelsFile(), nullptr);
    if (!r.ok()) return {{"campaign", 1}};  // the case then reports the load error
    for (size_t i = 0; i < r.levels.campaign.size(); ++i) out.push_back({"campaign", int(i) + 1});
    for (size_t i = 0; i < r.levels.epic.size(); ++i) out.push_back({"epic", int(i) + 1});
    return out;
}

class LevelSolution : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ragfield-solution-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the level with this blue army and seed; the result ("Win", "Defeat", "Timeout"...) or
    // the runner's error.
    std::string Result(const json& level, const json& blue, int seed) {
        const auto file = dir_ / ("battle-" + std::to_string(runs_++) + ".json");
        std::ofstream(file) << json{{"seed", seed}, {"level", level}, {"blue", blue}}.dump();
        SimRun r = RunSim("battle " + file.string());
        if (r.status != 0) return "exit " + std::to_string(r.status) + ": " + r.err;
        return json::parse(r.out).value("result", "?");
    }

    std::filesystem::path dir_;
    int runs_ = 0;
};

bool FixedAtLevel2(const std::string& troop) { return troop == "Giant" || troop == "Guard" || troop == "Hwacha"; }

}  // namespace

TEST_P(LevelSolution, WinsAtThreeSeedsAndWeakArmiesDoNot) {
    const LevelCase c = GetParam();
    LevelsLoadResult levels = LoadLevels(DefaultLevelsFile(), nullptr);
    ASSERT_TRUE(levels.ok()) << levels.error;
    auto roster = Roster::Load(Roster::DefaultFile());
    ASSERT_TRUE(roster.ok()) << roster.error;
    const bool epic = c.mode == "epic";
    const LevelValues& level = (epic ? levels.levels.epic : levels.levels.campaign)[c.number - 1];

    const auto path = std::filesystem::path(RAGFIELD_DATA_DIR) / "solutions" / (FileStem(c) + ".json");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no solution file " << path;
    const json sol = json::parse(in);
    // A plain level battle: seed 1, no bonuses, blue at the stat levels the game places.
    EXPECT_EQ(sol.at("seed"), 1);
    EXPECT_EQ(sol.at("level"), (json{{"mode", c.mode}, {"number", c.number}}));
    const json& blue = sol.at("blue");
    for (size_t i = 0; i < blue.size(); ++i) {
        const std::string troop = blue[i].at("troop");
        EXPECT_EQ(blue[i].at("level"), FixedAtLevel2(troop) ? 2 : 0) << "blue[" << i << "] " << troop;
        const std::optional<Army> army = ParseArmy(troop);
        ASSERT_TRUE(army) << troop;
        if (!epic) {
            EXPECT_FALSE(IsBoss(*army)) << "blue[" << i << "]: a boss in a campaign solution";
        }
    }

    for (int seed : {1, 2, 3}) EXPECT_EQ(Result(sol.at("level"), blue, seed), "Win") << "seed " << seed;

    if (!epic && c.number < 6) return;
    // As many Man as the budgets buy, in rows of 10 across z.
    json men = json::array();
    const int count = std::min(level.availableGold / roster.roster->Get(Army::Man).price, level.availableArmy);
    for (int k = 0; k < count; ++k)
        men.push_back({{"troop", "Man"}, {"x", -8 - 3 * (k / 10)}, {"z", (k % 10 - 4.5) * 2.5}, {"level", 0}});
    // The solution's units in file order while they fit in half the gold budget.
    json cut = json::array();
    int spent = 0;
    for (const json& u : blue) {
        const int price = roster.roster->Get(*ParseArmy(u.at("troop").get<std::string>())).price;
        if (2 * (spent + price) > level.availableGold) break;
        spent += price;
        cut.push_back(u);
    }
    ASSERT_LT(cut.size(), blue.size()) << "the solution spends no more than half the gold budget";
    ASSERT_FALSE(cut.empty()) << "the half cut holds no unit, so it tells nothing";
    for (const auto& [name, army] : {std::pair{"all Man", men}, std::pair{"the half cut", cut}}) {
        const std::string r = Result(sol.at("level"), army, 1);
        EXPECT_EQ(r.rfind("exit", 0), std::string::npos) << name << ": " << r;
        EXPECT_NE(r, "Win") << name << " (" << army.size() << " units) wins";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             std::string s = FileStem(info.param);
                             s[s.find('-')] = '_';
                             return s;
                         });
