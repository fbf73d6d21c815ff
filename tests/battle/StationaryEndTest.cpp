/*
 * Plays out battles in which only stationary units are left and checks that the controller ends
 * them when no enemy is in reach. The tests place units, call Start, advance simulated time, then
 * read stationaryDestroyed, the living count and the results. The timeline they rely on is 2 s
 * until every unit is killed, then 2 s more until the draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleFixture.h"

using namespace rf;
using namespace rf::test;

namespace {
const UnitOptions kTower{.stationary = true, .hitDistance = 3.0f};

int Living(const BattleFixture& f) {
    int n = 0;
    for (const auto& info : f.infos) n += info->movement()->isDead ? 0 : 1;
    return n;
}
}  // namespace

TEST(StationaryEnd, TowersOutOfEachOthersReachAreKilledAndTheBattleIsADraw) {
    BattleFixture f;
    f.AddRow("B", true, 2, -20.0f, kTower);
    f.AddRow("R", false, 2, 20.0f, kTower);
    f.Start();
    EXPECT_TRUE(f.gc->stationaryDestroyed);
    EXPECT_EQ(f.gc->allPlayerStationaryBots, 2);
    // 1.875 and 0.125 are exact in binary, so the single frame that follows lands on 2 s exactly.
    f.Run(1.875f);
    EXPECT_EQ(Living(f), 4);
    f.Frames(1, 0.125f);  // 2 s: every living unit takes 99999
    EXPECT_EQ(Living(f), 0);
    EXPECT_EQ(f.gc->allPlayerStationaryBots + f.gc->allEnemyStationaryBots, 0);
    f.Run(1.875f);
    EXPECT_TRUE(f.Results().empty());
    f.Frames(1, 0.125f);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Draw});
}

TEST(StationaryEnd, OnePairWithinTheLargerHitDistanceKeepsTheBattleGoing) {
    BattleFixture f;
    f.AddUnit("B0", true, {-20, 0, 0}, kTower);
    f.AddUnit("B1", true, {-2, 0, 0}, kTower);
    UnitOptions longReach = kTower;
    longReach.hitDistance = 4.0f;
    f.AddUnit("R0", false, {2, 0, 0}, longReach);  // 4 m from B1: within R0's reach only
    f.AddUnit("R1", false, {20, 0, 0}, kTower);
    f.Start();
    // 5 s outlasts the whole 2 s + 2 s ending, so a wrongly started one would show up here.
    f.Run(5.0f);
    EXPECT_FALSE(f.gc->stationaryDestroyed);
    EXPECT_EQ(Living(f), 4);
    EXPECT_TRUE(f.gc->canPlay);
}

TEST(StationaryEnd, NoCheckWhileAWalkingUnitIsAlive) {
    BattleFixture f;
    f.AddUnit("B", true, {-20, 0, 0}, kTower);
    BotInfo& walker = f.AddUnit("R0", false, {20, 0, 0});
    f.AddUnit("R1", false, {20, 0, 4}, kTower);
    f.Start();
    f.Run(3.0f);
    EXPECT_FALSE(f.gc->stationaryDestroyed);
    EXPECT_EQ(Living(f), 3);

    // Once the walker dies only towers out of reach are left.
    BattleFixture::Kill(walker);
    // No frame runs between the kill and this line, so the death itself must trigger the check.
    EXPECT_TRUE(f.gc->stationaryDestroyed);
    f.Run(2.0f);
    EXPECT_EQ(Living(f), 0);
    f.Run(2.0f);
    EXPECT_EQ(f.Results(), std::vector<BattleResult>{BattleResult::Draw});
}

TEST(StationaryEnd, APendingStationaryEndDoesNotStrikeTheNextBattle) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-20, 0, 0}, kTower);
    BotInfo& red = f.AddUnit("R", false, {20, 0, 0}, kTower);
    f.Start();
    ASSERT_TRUE(f.gc->IsRoutineRunning("DestroyStationary_CR"));
    f.Run(1.0f);
    f.gc->ResetEverything();  // the battle is abandoned with the stationary end pending
    EXPECT_FALSE(f.gc->IsRoutineRunning("DestroyStationary_CR"));

    // The next battle: the red unit is now a walker, so no stationary end of its own applies.
    red.referencesManager->humanMovement->isStationary = false;
    blue.unitObject->SetActive(true);
    red.unitObject->SetActive(true);
    f.Start();
    // 3 s covers both the 1 s left of the abandoned countdown and a full new one of 2 s.
    f.Run(3.0f);
    EXPECT_EQ(Living(f), 2);
    EXPECT_TRUE(f.gc->canPlay);
}
