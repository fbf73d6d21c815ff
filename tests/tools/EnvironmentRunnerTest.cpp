// The field a battle is fought on never changes its course: the demo battle prints the same bytes
// on every design, and the bytes it printed before there were designs. Bad design names exit 2
// with one line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "army/LevelsFile.h"
#include "support/RunSim.h"
#include "tools/sim/BattleDesign.h"

namespace rf {
namespace {

// Runs the simulator through RunSim and compares exit status, output and error text byte for byte;
// the choice of a design is tested by calling ChooseBattleDesign directly. The pinned text is the
// yardstick for the six designs and for a run without the option. A path that does not open gives
// an empty string here and no error, so the caller has to check for that itself.
std::string Pinned() {
    std::ifstream in(std::string(RAGFIELD_DATA_DIR) + "/../tests/tools/expected/demo-battle.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(EnvironmentRunner, TheDemoBattlePrintsTheSameBytesOnEveryDesign) {
    const std::string expected = Pinned();
    ASSERT_FALSE(expected.empty());
    const std::string demo = std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json";
    for (const char* design : {"", "Forest", "Icy", "Island", "Volcano", "AncientGreece", "Epic"}) {
        // The empty name leaves the option out, so the first run covers the default field; the
        // second appends " --environment Forest".
        const test::SimRun r = test::RunSim("battle " + demo + (*design ? std::string(" --environment ") + design : ""));
        EXPECT_EQ(r.status, 0) << design << ": " << r.err;
        EXPECT_EQ(r.out, expected) << design;
    }
}

TEST(EnvironmentRunner, UnknownDesignsExitTwoWithOneLine) {
    // The process id keeps the folders of test runs going on at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("ragfield-env-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "battle.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // simulator reads it.
    std::ofstream(file) << R"({"seed": 1, "environment": "Lava", "blue": [{"troop": "Man", "x": -10, "z": 0}],)"
                           R"( "red": [{"troop": "Man", "x": 10, "z": 0}]})";
    // The first case also passes the file with "Lava", yet its error names the option: a bad
    // option is reported ahead of a bad file. Lower-case "forest" is refused, so names must match
    // in case.
    const struct {
        std::string args, line;
    } cases[] = {
        {"battle " + file.string() + " --environment forest",
         "ragfield-sim: --environment: unknown environment \"forest\" (Forest, Icy, Island, Volcano, AncientGreece, Epic)\n"},
        {"profile --count 2 --environment None",
         "ragfield-sim: --environment: unknown environment \"None\" (Forest, Icy, Island, Volcano, AncientGreece, Epic)\n"},
        {"battle " + file.string(), "ragfield-sim: " + file.string() + ": environment: unknown environment \"Lava\"\n"},
        {"roster --environment Icy", "ragfield-sim: --environment does not apply to roster (roster takes no options)\n"},
    };
    for (const auto& c : cases) {
        const test::SimRun r = test::RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.line) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    std::filesystem::remove_all(dir);
}

// The option wins over the file's "environment", which wins over the level's design; Forest else.
TEST(EnvironmentRunner, TheOptionWinsOverTheFileWhichWinsOverTheLevel) {
    LevelsContent levels;
    levels.campaign.resize(2);
    // Level 2 below reads index 1 here: level numbers count from 1.
    levels.campaign[1].design = LevelDesign::Volcano;
    sim::LevelBattleFile plain, named, level, levelNamed;
    named.battle.environment = LevelDesign::Icy;
    level.level = {GameMode::Levels, 2};
    // Copied once the level is set, so the two files differ in nothing but the environment.
    levelNamed = level;
    levelNamed.battle.environment = LevelDesign::Island;
    const struct {
        std::string option;
        const sim::LevelBattleFile* file;
        LevelDesign expected;
    } cases[] = {
        {"", nullptr, LevelDesign::Forest},        {"", &plain, LevelDesign::Forest},
        {"", &named, LevelDesign::Icy},            {"Epic", &named, LevelDesign::Epic},
        {"", &level, LevelDesign::Volcano},        {"", &levelNamed, LevelDesign::Island},
        {"AncientGreece", &level, LevelDesign::AncientGreece},
    };
    for (const auto& c : cases) EXPECT_EQ(sim::ChooseBattleDesign(c.option, c.file, levels), c.expected) << c.option;
}

}  // namespace
}  // namespace rf
