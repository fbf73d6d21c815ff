// Battles that the seed decides and that end: a mirrored army is not fought in lockstep (the seed,
// not the colour, picks the winner, and the same seed replays the same bytes), and armies that
// start out of each other's reach walk up and fight instead of standing until the time-out.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"

using namespace rf;
using namespace rf::sim;

namespace {

class SeededBattle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DataErrors errors;
        content_ = GameContent::Load(GameContent::DefaultDataDir(), errors).release();
        loadErrors_ = errors.Text();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    static BattleOutcome Run(const BattleFile& file, double maxSeconds = 120.0) {
        AllReferencesManager::ResetSharedReferences();
        SimSession session(*content_, file.seed, false);
        EXPECT_TRUE(session.ok()) << session.error();
        EXPECT_EQ(session.CheckPlacement(file), "");
        return session.RunBattle(file, maxSeconds);
    }

    // `count` units of `troop` a side in one file each, at x = -x and +x, 2 m apart across z.
    static BattleFile Mirror(Army troop, int count, float x, uint32_t seed) {
        BattleFile file;
        file.seed = seed;
        for (int i = 0; i < count; ++i) {
            const float z = 2.0f * static_cast<float>(i) - static_cast<float>(count - 1);
            file.blue.push_back({troop, -x, z, 0});
            file.red.push_back({troop, x, z, 0});
        }
        return file;
    }

    static GameContent* content_;
    static std::string loadErrors_;
};

GameContent* SeededBattle::content_ = nullptr;
std::string SeededBattle::loadErrors_;

}  // namespace

// Ten militiamen a side, mirrored: before the seeded reaction and wait times every seed gave the
// same draw. Now the seeds give different battles (results, end times or survivors), at least one
// of them won by a side, and each seed replays to the same bytes.
TEST_F(SeededBattle, AMirroredFootBattleDependsOnItsSeedAndReplaysExactly) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    std::set<std::string> lines;
    std::set<std::string> results;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        const BattleFile file = Mirror(Army::Man, 10, 8.0f, seed);
        const BattleOutcome out = Run(file);
        const std::string line = ToJsonLine(out);
        EXPECT_EQ(ToJsonLine(Run(file)), line) << "seed " << seed;
        EXPECT_EQ(line.find("Timeout"), std::string::npos) << line;
        lines.insert(line);
        results.insert(out.result);
    }
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(results.count("Win") || results.count("Defeat"));
}

// Four blue and three red archers 32 m apart, beyond their 25 m reach: they walk into reach and
// shoot it out; the bigger group wins long before the time-out.
TEST_F(SeededBattle, ArchersBeyondReachCloseInAndFight) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    for (uint32_t seed : {1u, 2u}) {
        BattleFile file;
        file.seed = seed;
        for (float z : {-3.0f, -1.0f, 1.0f, 3.0f}) file.blue.push_back({Army::Archer, -16.0f, z, 0});
        for (float z : {-2.0f, 0.0f, 2.0f}) file.red.push_back({Army::Archer, 16.0f, z, 0});
        const BattleOutcome out = Run(file, 120.0);
        EXPECT_EQ(out.result, "Win") << ToJsonLine(out);
        EXPECT_EQ(out.redAlive, 0);
        EXPECT_LT(out.seconds, 60.0);
    }
}

// Mirrors of the troops whose battles used to run into the time-out (towers, machines that shot
// over or short of each other, slow beasts and riders that charge past and ride back): three a
// side, 24 m apart, each battle ends by blows.
TEST_F(SeededBattle, MirrorsOfTheSlowestTroopsEndByBlows) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    for (Army troop : {Army::WarElephant, Army::Camel, Army::Hwacha, Army::TrebuchetMan, Army::MageTower}) {
        for (uint32_t seed : {1u, 2u}) {
            BattleFile file;
            file.seed = seed;
            for (float z : {-8.0f, 0.0f, 8.0f}) {
                file.blue.push_back({troop, -12.0f, z, 0});
                file.red.push_back({troop, 12.0f, z, 0});
            }
            const BattleOutcome out = Run(file, 600.0);
            EXPECT_NE(out.result, "Timeout") << ArmyName(troop) << " seed " << seed;
            EXPECT_GE(out.deaths.size(), 3u) << ArmyName(troop) << " seed " << seed;
        }
    }
}
