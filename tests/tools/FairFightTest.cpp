// Fair fights with the real troop templates: two identical units facing each other at equal z
// strike in the same physics steps, so neither colour wins a mirrored duel; a mirrored army is not
// fought in lockstep (the seed, not the colour, picks the winner, and the same seed replays the
// same bytes); the mage tower stands where it is placed, so two towers out of each other's reach
// end the battle by themselves; and armies that start out of reach walk up and fight.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

using namespace rf;
using namespace rf::sim;

namespace {

class FairFight : public test::ContentSuite<> {
protected:
    // Runs the battle in a fresh session and keeps the session for a look at the units.
    BattleOutcome Run(const BattleFile& file, double maxSeconds = 120.0) {
        session_ = std::make_unique<SimSession>(*content_, file.seed, false);
        EXPECT_TRUE(session_->ok()) << session_->error();
        EXPECT_EQ(session_->CheckPlacement(file), "");
        return session_->RunBattle(file, maxSeconds);
    }
    GameController& Controller() {
        return *session_->world().FindWithTag("GameController")->GetComponent<GameController>();
    }

    std::unique_ptr<SimSession> session_;
};

}  // namespace

// The blow that kills one of them no longer drops the other's blow of the same step. Each unit
// reacts after its own seeded delay, and waits a little more or less between blows, so the two are given the same reaction time and
// even waits here: they then
// strike in the same steps, both fall in one step, whatever the seed, and the battle is a draw
// 2 s later.
TEST_F(FairFight, AMirroredDuelInLockstepEndsInADrawWithBothDeathsInOneStep) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    // Foot soldiers with one swing at reach: a rider draws one of two swings for each blow, and
    // two riders that draw different swings are no longer in lockstep.
    for (const char* name : {"Man", "Gladiator", "SpearMan", "AxeMan"}) {
        for (uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            const Army troop = *ParseArmy(name);
            BattleFile file;
            file.seed = seed;
            file.blue = {{troop, -8.0f, 0.0f, 0}};
            file.red = {{troop, 8.0f, 0.0f, 0}};
            session_ = std::make_unique<SimSession>(*content_, file.seed, false);
            ASSERT_TRUE(session_->ok()) << session_->error();
            session_->StartBattle(file);
            for (const auto& [n, unit] : Controller().bots()) {
                unit->movement()->firstAttackAt = 0.5f;
                unit->movement()->attackWaitSpread = 0.0f;
                unit->movement()->attackWaitScale = 1.0f;
            }
            while (!session_->finished() && session_->world().clock().time() < 120.0f && session_->StepFrame()) {
            }
            const BattleOutcome out = session_->Outcome();
            EXPECT_EQ(out.result, "Draw");
            ASSERT_EQ(out.deaths.size(), 2u);
            EXPECT_NE(out.deaths[0].blue, out.deaths[1].blue);
            EXPECT_EQ(out.deaths[0].time, out.deaths[1].time);
            EXPECT_NEAR(out.seconds, out.deaths[1].time + 2.0, 0.02);
        }
    }
}

// Two towers 80 m apart, far beyond their 35 m reach: both are struck at 2 s, the draw follows
// at 4 s. Neither has moved.
TEST_F(FairFight, TwoMageTowersOutOfReachAreStruckAtTwoSecondsAndDrawAtFour) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    BattleFile file;
    file.seed = 3;
    file.blue = {{Army::MageTower, -40.0f, 0.0f, 0}};
    file.red = {{Army::MageTower, 40.0f, 0.0f, 0}};
    const BattleOutcome out = Run(file, 20.0);
    EXPECT_EQ(out.result, "Draw");
    EXPECT_NEAR(out.seconds, 4.0, 0.02);
    ASSERT_EQ(out.deaths.size(), 2u);
    for (const DeathRecord& d : out.deaths) EXPECT_NEAR(d.time, 2.0, 0.02) << d.name;
    EXPECT_TRUE(Controller().stationaryDestroyed);
    for (const auto& [n, unit] : Controller().bots()) {
        const Vector3 at = unit->unitObject->transform().position();
        EXPECT_NEAR(std::abs(at.x), 40.0f, 1e-3f) << n;
        EXPECT_NEAR(at.z, 0.0f, 1e-3f) << n;
    }
}

// A tower against a militiaman who walks up to it: the stationary end never starts; the fight is
// decided by blows, and the tower turns to face the walker without leaving its place.
TEST_F(FairFight, ATowerAgainstAWalkerNeverTriggersTheStationaryEnd) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    for (bool towerIsBlue : {true, false}) {
        SCOPED_TRACE(towerIsBlue ? "tower blue" : "tower red");
        const float s = towerIsBlue ? 1.0f : -1.0f;
        BattleFile file;
        file.seed = 5;
        const PlacedUnit tower{Army::MageTower, -30.0f * s, 0.0f, 0};
        const PlacedUnit walker{Army::Man, 30.0f * s, 6.0f, 0};
        file.blue = {towerIsBlue ? tower : walker};
        file.red = {towerIsBlue ? walker : tower};
        const BattleOutcome out = Run(file);
        EXPECT_NE(out.result, "Timeout");
        EXPECT_NE(out.result, "Draw");
        ASSERT_EQ(out.deaths.size(), 1u);
        EXPECT_FALSE(Controller().stationaryDestroyed);
        for (const auto& [n, unit] : Controller().bots()) {
            if (unit->armyInspector == nullptr || unit->armyInspector->army != Army::MageTower) continue;
            const Vector3 at = unit->unitObject->transform().position();
            EXPECT_NEAR(at.x, tower.x, 1e-3f);
            EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        }
    }
}

// Ten militiamen a side, mirrored: before the seeded reaction and wait times every seed gave the
// same draw. Now the seeds give different battles (results, end times or survivors), at least one
// of them won by a side, and each seed replays to the same bytes.
TEST_F(FairFight, AMirroredFootBattleDependsOnItsSeedAndReplaysExactly) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    std::set<std::string> lines;
    std::set<std::string> results;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        BattleFile file;
        file.seed = seed;
        for (int i = 0; i < 10; ++i) {
            file.blue.push_back({Army::Man, -8.0f, 2.0f * static_cast<float>(i) - 9.0f, 0});
            file.red.push_back({Army::Man, 8.0f, 2.0f * static_cast<float>(i) - 9.0f, 0});
        }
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
TEST_F(FairFight, ArchersBeyondReachCloseInAndFight) {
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
TEST_F(FairFight, MirrorsOfTheSlowestTroopsEndByBlows) {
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

// A bolt or a bullet that strikes a heavy foot soldier shoves its body; the shove dies away
// instead of sliding the soldier backwards off the field for good, so the fight between a walker
// and the machine that shoots at it ends by blows: the armoured guard and the giant reach the
// machine and strike it down, the shield bearer falls to its bolts on the way.
TEST_F(FairFight, AWalkerShotAtByAMachineStaysOnTheFieldAndTheFightEnds) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    for (Army walker : {Army::Guard, Army::ShieldMan, Army::Giant}) {
        for (Army machine : {Army::Ballista, Army::OrganGun}) {
            SCOPED_TRACE(std::string(ArmyName(walker)) + " against " + std::string(ArmyName(machine)));
            BattleFile file;
            file.seed = 1;
            file.blue = {{walker, -8.0f, 0.0f, walker == Army::ShieldMan ? 0 : 2}};
            file.red = {{machine, 8.0f, 0.0f, 0}};
            const BattleOutcome out = Run(file, 120.0);
            EXPECT_EQ(out.result, walker == Army::ShieldMan ? "Defeat" : "Win") << ToJsonLine(out);
            EXPECT_LT(out.seconds, 60.0);
            for (const auto& [n, unit] : Controller().bots()) {
                if (unit->isPlayer) {
                    EXPECT_LT(std::abs(unit->unitObject->transform().position().x), 20.0f) << n;
                }
            }
        }
    }
}
