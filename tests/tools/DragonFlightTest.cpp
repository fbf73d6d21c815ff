// The fire dragon's flight in a real battle (data/battles/dragon-flight.json): it takes off over
// the red army, burns enemies below its route with its breath while in the air, never launches a
// fire ball while airborne (its launcher would aim at the target it had before take-off), lands,
// and the battle prints the same bytes every time.
#include <gtest/gtest.h>

#include "support/RealContent.h"
#include "support/RunSim.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/WholeFile.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"

using namespace rf;
using namespace rf::sim;
using namespace rf::test;

namespace {

const std::string kBattle = std::string(RAGFIELD_DATA_DIR) + "/battles/dragon-flight.json";

}  // namespace

TEST(DragonFlight, BurnsEnemiesFromTheAirAndNeverShootsWhileAirborne) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile(kBattle, text));
    FileResult<BattleFile> parsed = ParseBattleFile(text, FieldLimits{}, nullptr);
    ASSERT_TRUE(parsed.value) << parsed.error;
    SimSession session(RealContent(), parsed.value->seed, false);
    ASSERT_TRUE(session.ok()) << session.error();
    session.StartBattle(*parsed.value);
    const GameController& gc = *session.world().FindWithTag("GameController")->GetComponent<GameController>();

    BotInfo* dragon = nullptr;
    std::vector<BotMovement*> red;
    for (const auto& [name, unit] : gc.bots()) {
        if (unit->armyInspector->army == Army::FireDragonNEW) dragon = unit;
        if (!unit->isPlayer) red.push_back(unit->movement());
    }
    ASSERT_NE(dragon, nullptr);
    BotMovement& flyer = *dragon->movement();
    BotAttack& attack = *dragon->referencesManager->botAttack;
    const WeaponRanged& launcher = *attack.weaponRanged;
    const WeaponMelee& breath = *attack.weaponMelee1;

    std::vector<float> health(red.size());
    int takeOffs = 0, landings = 0, burntInAir = 0, shotsInAir = 0;
    bool inAir = false;
    int32_t launchedAtTakeOff = 0;
    do {
        const bool flying = flyer.currentMovementState == MovementState::FLY;
        if (flying && !inAir) {
            ++takeOffs;
            launchedAtTakeOff = launcher.projectilesLaunched;
            attack.Attack_Ranged();  // a release event of a shot begun on the ground, come in the air
        }
        if (!flying && inAir) ++landings;
        inAir = flying;
        if (inAir) {
            shotsInAir += launcher.projectilesLaunched - launchedAtTakeOff;
            launchedAtTakeOff = launcher.projectilesLaunched;
            const Vector3 at = flyer.transform().position();
            for (std::size_t k = 0; k < red.size(); ++k) {
                const Vector3 p = red[k]->transform().position();
                if (red[k]->m_health < health[k] && breath.IsArmed() && std::hypot(p.x - at.x, p.z - at.z) < 8.0f)
                    ++burntInAir;
            }
        }
        for (std::size_t k = 0; k < red.size(); ++k) health[k] = red[k]->m_health;
    } while (session.StepFrame() && session.world().clock().time() < 120.0f);

    EXPECT_GE(takeOffs, 1);
    EXPECT_EQ(landings, takeOffs);
    EXPECT_GE(burntInAir, 1);
    EXPECT_EQ(shotsInAir, 0);
    EXPECT_GT(launcher.projectilesLaunched, 0);  // it does shoot, on the ground
    EXPECT_EQ(session.Outcome().result, "Win");
}

TEST(DragonFlight, TheBattleWritesItsTakeOffAndLandingAndPrintsTheSameBytesTwice) {
    const SimRun first = RunSim("battle " + kBattle + " --log");
    const SimRun second = RunSim("battle " + kBattle + " --log");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.err.find("FireDragonNEW 0 took off: "), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("FireDragonNEW 0 landed"), std::string::npos) << first.err;
}
