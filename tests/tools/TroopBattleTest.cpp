// Battles of the real troop templates, headless: a small battle file through the ragfield-sim
// binary (its output contract), and every hand-to-hand troop type against a small mixed army.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "support/RunSim.h"

using namespace rf;
using namespace rf::sim;
using rf::test::RunSim;
using rf::test::SimRun;

namespace {

// Keeps a battle file on disk for as long as the test needs it. The process id in the name keeps
// test processes that run at the same time apart, but two objects in one process would share one
// path, so only one may live at a time.
class TempFile {
public:
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() / ("ragfield-troops-" + std::to_string(getpid()) + ".json")) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the simulator process opens the file.
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(RunnerBinary, SmallMeleeBattlePrintsItsResultLineTheSameEveryTime) {
    TempFile file(R"({"seed": 21, "blue": [{"troop": "Man", "x": -6, "z": -2}, {"troop": "Man", "x": -6, "z": 2, "level": 1}],
                     "red": [{"troop": "AxeMan", "x": 6, "z": 0}, {"troop": "SpearMan", "x": 7, "z": 4}]})");
    const SimRun first = RunSim("battle " + file.path());
    ASSERT_EQ(first.status, 0);
    ASSERT_FALSE(first.out.empty());
    // The first newline is also the last character, which proves one line with its terminator and
    // nothing after it.
    EXPECT_EQ(first.out.find('\n'), first.out.size() - 1) << "one line: " << first.out;

    // The ordered variant keeps the keys as printed. The default json type sorts them, and the key
    // check below could then not see their order.
    const auto doc = nlohmann::ordered_json::parse(first.out);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "seconds", "frames", "blue", "red", "deaths"}));
    const std::string result = doc["result"];
    EXPECT_TRUE(result == "Win" || result == "Draw" || result == "Defeat") << result;
    EXPECT_EQ(doc["blue"]["units"], 2);
    EXPECT_EQ(doc["red"]["units"], 2);
    EXPECT_GT(doc["seconds"].template get<double>(), 2.0);
    EXPECT_LT(doc["seconds"].template get<double>(), 120.0);

    // Names follow the pools: troop value name and copy number, blue first.
    const std::set<std::string> blue = {"Man 0", "Man 1"}, red = {"AxeMan 0", "SpearMan 0"};
    ASSERT_FALSE(doc["deaths"].empty());
    // Deaths may share a time but never go back. After the loop this holds the time of the last
    // death, from which the battle's length is checked.
    double last = 0.0;
    for (const auto& death : doc["deaths"]) {
        const std::string name = death["name"];
        const std::string side = death["side"];
        EXPECT_TRUE(side == "blue" ? blue.count(name) : red.count(name)) << name << " on " << side;
        EXPECT_GE(death["time"].template get<double>(), last);
        last = death["time"].template get<double>();
    }
    // The losing side is wiped out; the result follows 2 s after its last death.
    const int blueAlive = doc["blue"]["alive"], redAlive = doc["red"]["alive"];
    EXPECT_TRUE(blueAlive == 0 || redAlive == 0);
    // With a last death at 14.50 s the battle has to end between 16.48 and 16.52 s.
    EXPECT_NEAR(doc["seconds"].template get<double>(), last + 2.0, 0.02);

    // A second process on the same file has to print identical text, so nothing outside the file
    // may influence the result.
    EXPECT_EQ(RunSim("battle " + file.path()).out, first.out);

    // --log tells the battle's course on stderr and changes nothing on stdout.
    const SimRun logged = RunSim("battle " + file.path() + " --log");
    EXPECT_EQ(logged.out, first.out);
    std::istringstream logIn(logged.err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(logIn, line);) lines.push_back(line);
    // One line for the start, one for each death and one for the end: three deaths give five
    // lines.
    ASSERT_EQ(lines.size(), doc["deaths"].size() + 2);
    EXPECT_EQ(lines.front(), "battle: starts with 2 blue and 2 red units");
    const auto& firstDeath = doc["deaths"][0];
    EXPECT_EQ(lines[1], "battle: " + firstDeath["name"].get<std::string>() + " (" + firstDeath["side"].get<std::string>() +
                            ") fell at " + FormatSeconds(firstDeath["time"].get<double>()) + " s");
    // Searching backwards from position 0 can only match there, so this is a prefix test; what
    // follows the comma is left open.
    EXPECT_EQ(lines.back().rfind("battle: over at " + FormatSeconds(doc["seconds"].get<double>()) + " s, ", 0), 0u)
        << lines.back();
}

namespace {

// The parameter is a troop name spelled as in a battle file.
class TroopBattles : public test::ContentSuite<::testing::TestWithParam<const char*>> {
protected:
    struct Fight {
        BattleOutcome outcome;
        int enemiesHurt = 0;  // enemy units that lost health
    };

    // Two units of `troop` on one side against a militiaman, an axeman and a spearman.
    static Fight RunAgainstMixedArmy(Army troop, bool troopIsBlue) {
        // Mirrors the field so that blue stands at negative x in both cases. A blue troop stands
        // at x = -8 against enemies at 8 and 9; a red one at 8 against -8 and -9.
        const float s = troopIsBlue ? 1.0f : -1.0f;
        BattleFile file;
        file.seed = 17;
        std::vector<PlacedUnit> mine = {{troop, -8.0f * s, -3.0f, 0}, {troop, -8.0f * s, 3.0f, 0}};
        std::vector<PlacedUnit> mixed = {{Army::Man, 8.0f * s, 0.0f, 0}, {Army::AxeMan, 9.0f * s, -4.0f, 0},
                                         {Army::SpearMan, 9.0f * s, 4.0f, 0}};
        file.blue = troopIsBlue ? mine : mixed;
        file.red = troopIsBlue ? mixed : mine;

        SimSession session(*content_, file.seed, false);
        EXPECT_TRUE(session.ok()) << session.error();
        Fight fight;
        // A fatal assertion cannot be used in a function that returns a value, so a failed session
        // is recorded above and left here before it is used.
        if (!session.ok()) return fight;
        fight.outcome = session.RunBattle(file, 120.0);
        // The units belong to the session's world, so they are counted here, while the session is
        // still alive.
        const auto* gc = session.world().FindWithTag("GameController")->GetComponent<GameController>();
        for (const auto& [name, unit] : gc->bots()) {
            const BotMovement* m = unit->movement();
            // isPlayer marks the blue side, so a mismatch with troopIsBlue picks the mixed army. A
            // unit at 60 of 100 health counts, one at full health does not.
            if (unit->isPlayer != troopIsBlue && m->m_health < m->health) ++fight.enemiesHurt;
        }
        return fight;
    }

};

}  // namespace

TEST_P(TroopBattles, FightsAMixedArmyToAnEndOnEitherSide) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    // The result is dereferenced directly, so the names in the list below must be ones that
    // ParseArmy knows.
    const Army troop = *ParseArmy(GetParam());
    for (bool blue : {true, false}) {
        SCOPED_TRACE(blue ? "troop on the blue side" : "troop on the red side");
        const Fight f = RunAgainstMixedArmy(troop, blue);
        EXPECT_NE(f.outcome.result, "Timeout");
        EXPECT_LT(f.outcome.seconds, 90.0);
        EXPECT_EQ(f.outcome.blueUnits, blue ? 2 : 3);
        // A battle ends when one side is wiped out, and the smaller side has two units, so fewer
        // deaths cannot end it.
        EXPECT_GE(f.outcome.deaths.size(), 2u);
        // The troop landed blows: some enemy lost health.
        EXPECT_GE(f.enemiesHurt, 1);
        // Either side may win; the troop only has to bring the fight to an end.
        EXPECT_TRUE(f.outcome.blueAlive == 0 || f.outcome.redAlive == 0);
    }
}

// The generator puts the troop's name into the test name, so a single troop can be picked with a
// filter. GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(HandToHand, TroopBattles,
                         ::testing::Values("Man", "Gladiator", "AxeMan", "ShieldMan", "SpearMan", "Ninja", "Pirate",
                                           "Berseker", "Guard", "Knight", "Camel", "BearRider", "Chariot", "WarElephant"),
                         [](const auto& info) { return std::string(info.param); });
