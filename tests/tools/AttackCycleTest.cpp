// The attack rate a player reads on the set-up screen is the rate a unit attacks at in a battle.
// One unit of each troop type (the Kamikaze, which attacks once, aside) fights a standing target:
// a militiaman that cannot be killed, never moves and never strikes back. Each attack start is the
// frame at which an attack event stamps the unit's lastTime_Attack after the unit had been back in
// ATTACK (a clip that stamps twice, blade then missile, starts one attack). The mean time between
// the attack starts of the first seconds of fighting must lie within 10 % of 1 / the shown rate,
// at each of the three stat levels.
#include <gtest/gtest.h>

#include "support/RealContent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "battle/GameController.h"
#include "core/MovementState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

using namespace rf;
using namespace rf::sim;

namespace {

// Attack starts, and the cycles between successive starts that the unit spent within reach (a
// charge that carries a rider past its target breaks the run: riding back is not attacking).
struct Cycle {
    std::vector<double> starts;  // game seconds of the attack starts
    std::vector<double> cycles;  // seconds between successive starts without leaving reach
    double Mean() const {
        double sum = 0.0;
        for (double c : cycles) sum += c;
        return cycles.empty() ? 0.0 : sum / static_cast<double>(cycles.size());
    }
};

// `troop` on the blue side, `distance` metres from a red militiaman held still and alive; attack
// cycles are collected until `cycles` of them are seen or `maxSeconds` of battle have passed.
Cycle MeasureCycle(GameContent& content, Army troop, int level, float distance, int cycles, double maxSeconds) {
    BattleFile file;
    file.seed = 7;
    file.blue = {{troop, -distance * 0.5f, 0.0f, level}};
    file.red = {{Army::Man, distance * 0.5f, 0.0f, 0}};

    SimSession session(content, file.seed, false);
    Cycle cycle;
    EXPECT_TRUE(session.ok()) << session.error();
    if (!session.ok()) return cycle;
    session.StartBattle(file);

    const auto* gc = session.world().FindWithTag("GameController")->GetComponent<GameController>();
    BotMovement* unit = nullptr;
    for (const auto& [name, info] : gc->bots()) {
        BotMovement* m = info->movement();
        if (info->isPlayer) {
            unit = m;
            continue;
        }
        // The target: too tough to die, and its state machine off, so it neither moves nor strikes.
        m->health = m->m_health = 1e9f;
        m->SetEnabled(false);
        m->MakeKinematic();
    }
    EXPECT_NE(unit, nullptr);
    if (unit == nullptr) return cycle;

    const GameClock& clock = session.world().clock();
    const double begin = clock.timeAsDouble();
    float lastStamp = unit->lastTime_Attack;
    bool backInAttack = true;  // ATTACK was decided on a frame after the last stamp
    bool leftReach = false;    // the unit walked or ran since the last attack start
    while (static_cast<int>(cycle.cycles.size()) < cycles && clock.timeAsDouble() - begin < maxSeconds &&
           session.StepFrame()) {
        const MovementState state = unit->currentMovementState;
        if (unit->lastTime_Attack != lastStamp) {
            lastStamp = unit->lastTime_Attack;
            if (backInAttack) {
                const double now = clock.timeAsDouble() - begin;
                if (!cycle.starts.empty() && !leftReach) cycle.cycles.push_back(now - cycle.starts.back());
                cycle.starts.push_back(now);
                leftReach = false;
            }
            backInAttack = false;
            continue;
        }
        if (state == MovementState::ATTACK) backInAttack = true;
        if (state == MovementState::RUN || state == MovementState::MOVE_FORWARD) leftReach = true;
    }
    return cycle;
}

std::vector<std::string> CyclingTroops() {
    std::vector<std::string> out;
    for (Army a : kAllArmies)
        if (a != Army::Kamikaze) out.emplace_back(ArmyName(a));
    return out;
}

}  // namespace

class AttackCycle : public ::testing::TestWithParam<std::string> {};

TEST_P(AttackCycle, MatchesTheShownAttackSpeedAtEveryLevelAgainstAStandingTarget) {
    std::string errors;
    GameContent* content = test::LoadedContent(errors);
    ASSERT_NE(content, nullptr) << errors;
    const Army troop = *ParseArmy(GetParam());
    const ArmyInspector* entry = content->roster.Find(troop);
    ASSERT_NE(entry, nullptr);
    // Within reach from the start: ranged troops shoot where they stand, melee troops step in.
    const float distance = std::max(4.0f, entry->hitDistance * 0.6f);

    // The level's attack speed percent raises both the shown rate and the unit's pace (a shorter
    // interval, faster clips), so the two must agree at every level, not only at the first.
    for (int level = 0; level < static_cast<int>(entry->StatsValuesLvL.size()) && level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const float shown = entry->ReturnFinalStats(level).attackSpeedFinal;
        ASSERT_GT(shown, 0.0f);
        const Cycle cycle = MeasureCycle(*content, troop, level, distance, 6, 60.0);
        ASSERT_GE(cycle.cycles.size(), 3u) << "too few attack cycles against the standing target: starts "
                                           << ::testing::PrintToString(cycle.starts);
        EXPECT_NEAR(1.0 / cycle.Mean(), shown, 0.1 * shown) << "cycles " << ::testing::PrintToString(cycle.cycles);
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, AttackCycle, ::testing::ValuesIn(CyclingTroops()),
                         [](const auto& info) { return info.param; });
