// The fly path planner: the enemy heat map and the waypoints a flyer picks from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "units/BotFly.h"

using namespace rf;
using namespace rf::test;

namespace {

// Centre of heat map cell (i, j) with the default 100 m area.
Vector3 CellCentre(int i, int j) { return {-43.75f + 12.5f * i, 0.0f, -43.75f + 12.5f * j}; }

const FlyHeatMap& Cell(const std::vector<FlyHeatMap>& map, int i, int j) {
    for (const FlyHeatMap& c : map)
        if (c.i == i && c.j == j) return c;
    static const FlyHeatMap none;
    ADD_FAILURE() << "no cell " << i << "," << j;
    return none;
}

void ExpectPoint(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.001f);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_NEAR(actual.z, expected.z, 0.001f);
}

}  // namespace

TEST(HeatMap, CountsLivingGroundUnitsOfTheOtherSideByTruncatedClampedCell) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-20, 0, 0});
    f.AddUnit("Edge", false, {60, 0, 0.1f});      // beyond the area: column 7
    f.AddUnit("Low", false, {-50.5f, 0, -0.1f});  // column 0, row 3 (truncation towards zero)
    f.AddUnit("Mid", false, {12.49f, 0, 12.5f});  // column 4 (62.49 / 12.5 = 4.99), row 5
    BotInfo& dead = f.AddUnit("Dead", false, {30, 0, 30});
    BotInfo& flying = f.AddUnit("Flying", false, {30, 0, 30});
    f.Start();
    BattleFixture::Kill(dead);
    BattleFixture::Move(flying).currentMovementState = MovementState::FLY;

    const std::vector<FlyHeatMap>& map = f.gc->GetFlyPath(true);
    ASSERT_EQ(map.size(), 64u);
    EXPECT_EQ(&map, &f.gc->flyHeatMap);
    EXPECT_FLOAT_EQ(Cell(map, 7, 4).percent, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Cell(map, 0, 3).percent, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Cell(map, 4, 5).percent, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Cell(map, 6, 6).percent, 0.0f);  // the dead and the flying count nowhere
    EXPECT_FLOAT_EQ(Cell(map, 4, 5).xPos, 6.25f);
    EXPECT_FLOAT_EQ(Cell(map, 4, 5).zPos, 18.75f);
    // Equal shares keep the order of column, then row; the rest follow in that order too.
    EXPECT_EQ((std::vector<int>{map[0].i, map[1].i, map[2].i}), (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(map[3].i * 8 + map[3].j, 0);
    EXPECT_EQ(map[63].i * 8 + map[63].j, 63);

    // A red flyer gets the blue map; with every blue unit gone every share is 0.
    BattleFixture::Kill(blue);
    for (const FlyHeatMap& c : f.gc->GetFlyPath(false)) EXPECT_FLOAT_EQ(c.percent, 0.0f);
}

// A blue flyer at `flyer` facing red units at `enemies`.
struct RouteCase {
    const char* name;
    Vector3 flyer;
    std::vector<Vector3> enemies;
    std::vector<Vector3> points;  // expected waypoints, the return point last
    float seconds;                // expected flight time of the route
};
class Route : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Route, PicksDenseCellsAwayFromTheFlyerAndFromTheLastPick) {
    const RouteCase& c = GetParam();
    BattleFixture f;
    BotInfo& flyer = f.AddUnit("Flyer", true, c.flyer, {.canFly = true});
    const std::string prefix = "R";
    for (std::size_t k = 0; k < c.enemies.size(); ++k) f.AddUnit(prefix + std::to_string(k), false, c.enemies[k]);
    f.Start();
    BotFly& fly = *flyer.referencesManager->botFly;
    fly.SetupStartingPoints();
    ASSERT_EQ(fly.points.size(), c.points.size());
    for (std::size_t k = 0; k < c.points.size(); ++k) ExpectPoint(fly.points[k], c.points[k]);
    EXPECT_NEAR(BotFly::GetTimeFromDistance(fly.points), c.seconds, 0.001f);
}

std::vector<Vector3> FiveIn(int i, int j) { return std::vector<Vector3>(5, CellCentre(i, j)); }
std::vector<Vector3> OneInEachColumnOfRow5() {
    std::vector<Vector3> out;
    for (int i = 0; i < 8; ++i) out.push_back(CellCentre(i, 5));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Route,
    ::testing::Values(
        // One dense cell: it and its first diagonal neighbour in list order, nearest first.
        RouteCase{"OneDenseCell", {-40, 0, 0}, FiveIn(6, 5),
                  {{18.75f, 5, 6.25f}, {31.25f, 5, 18.75f}, {21.601f, 5, 16.211f}}, 4.609f},
        // Shares of 0.125: the first three spaced cells, the fourth ends the scan.
        RouteCase{"EvenSpread", {-40, 0, -40}, OneInEachColumnOfRow5(),
                  {{-43.75f, 5, 18.75f}, {-18.75f, 5, 18.75f}, {6.25f, 5, 18.75f}, {0.078f, 5, 10.910f}},
                  9.996f},
        // A dense cell within 3 blocks of the flyer is never chosen: no take-off.
        RouteCase{"DenseCellTooClose", CellCentre(3, 3), FiveIn(5, 5), {}, 0.0f},
        RouteCase{"NoEnemyOnTheGround", {-40, 0, 0}, {}, {}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });
