#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "battle/NearestReference.h"
#include "battle/TargetSweep.h"

using namespace rf;
using namespace rf::test;

// ---- the grid against every pair -------------------------------------------------------------

struct GridCase {
    const char* name;
    Layout layout;
    float deadShare = 0.0f, flyShare = 0.0f;  // of each side, chosen at random
    double maxMeasured = 1.0;                 // most distances measured, as a share of all pairs
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
class GridNearest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNearest, FindsTheNearestTargetableEnemyExactlyAsEveryPairWould) {
    const GridCase& c = GetParam();
    BattleFixture f;
    Populate(f, c.layout);
    std::vector<BotInfo*> sides[2];
    std::mt19937 rng(c.layout.seed + 7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (auto& info : f.infos) {
        sides[info->isPlayer ? 0 : 1].push_back(info.get());
        const float roll = u(rng);
        if (roll < c.deadShare) BattleFixture::Kill(*info);
        else if (roll < c.deadShare + c.flyShare) BattleFixture::Move(*info).currentMovementState = MovementState::FLY;
    }
    SideGrid grids[2];
    std::vector<uint8_t> targetless[2];
    for (int side = 0; side < 2; ++side) {
        targetless[side].assign(sides[side].size(), 0);
        grids[side].Rebuild(sides[side], targetless[side]);
        // Nobody has a record yet: every targetable unit is marked.
        for (std::size_t i = 0; i < sides[side].size(); ++i) EXPECT_EQ(targetless[side][i], !SideGrid::Skipped(sides[side][i]));
    }

    uint64_t measured = 0, pairs = 0;
    int found = 0;
    for (int side = 0; side < 2; ++side) {
        const std::vector<BotInfo*>& enemies = sides[1 - side];
        for (BotInfo* unit : sides[side]) {
            const SideGrid::Hit want = BruteNearest(*unit, enemies);
            const SideGrid::Hit got = grids[1 - side].Nearest(*unit, measured);
            pairs += enemies.size();
            ASSERT_EQ(got.enemy, want.enemy) << unit->unitObject->name();
            EXPECT_EQ(got.distance, want.distance) << unit->unitObject->name();
            if (got.enemy) ++found;
        }
    }
    if (c.layout.blue > 0 && c.layout.red > 0 && c.deadShare + c.flyShare < 1.0f) {
        EXPECT_GT(found, 0);
    }
    EXPECT_LE(static_cast<double>(measured), c.maxMeasured * static_cast<double>(pairs));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridNearest,
    ::testing::Values(
        // Two packed armies on a 1.5 m lattice, fronts 20 m apart: many equal distances, and the
        // grid measures a small part of the pairs.
        GridCase{"packed", {.blue = 160, .red = 160, .blueX = -22, .redX = 22, .spreadX = 12, .spreadZ = 20, .lattice = 1.5f, .seed = 1},
                 0.0f, 0.0f, 0.2},
        GridCase{"mingled_with_big_bodies", {.blue = 120, .red = 100, .spreadX = 40, .spreadZ = 30, .bigShare = 0.3f, .seed = 2},
                 0.2f, 0.1f},
        GridCase{"fine_lattice_ties", {.blue = 90, .red = 90, .spreadX = 4, .spreadZ = 4, .lattice = 0.5f, .bigShare = 0.2f, .seed = 3},
                 0.1f},
        GridCase{"all_big", {.blue = 50, .red = 60, .spreadX = 25, .spreadZ = 25, .bigShare = 1.0f, .seed = 4}},
        GridCase{"far_apart", {.blue = 40, .red = 70, .blueX = -400, .redX = 300, .spreadX = 10, .spreadZ = 60, .seed = 5}},
        GridCase{"one_enemy", {.blue = 60, .red = 1, .spreadX = 30, .spreadZ = 30, .seed = 6}},
        GridCase{"a_single_file", {.blue = 40, .red = 50, .spreadX = 0, .spreadZ = 80, .lattice = 2.0f, .seed = 7}},
        GridCase{"empty_side", {.blue = 40, .red = 0, .seed = 8}},
        GridCase{"all_enemies_fallen_or_flying", {.blue = 30, .red = 30, .seed = 9}, 0.6f, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the controller's grid sweep above 54 v 54 ------------------------------------------------

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames of 1/60 s in one round of the grid sweep, and one more for the frame it may straddle.
const int kRoundFrames = static_cast<int>(TargetSweep::kRound * 60.0 + 0.5) + 1;

// What a record must name after a refresh: the current target while it lives and the nearest
// enemy is at most 0.1 m nearer (float difference, compared in double), otherwise the nearest.
BotInfo* KeptOrNearest(BotInfo& unit, BotInfo* target, const SideGrid::Hit& nearest) {
    if (target && !BattleFixture::Move(*target).isDead) {
        const float closer = GameController::CalculateDistance(unit, *target) - nearest.distance;
        if (static_cast<double>(closer) <= 0.1) return target;
    }
    return nearest.enemy;
}

}  // namespace

TEST(GridSweep, RecordsFollowTheNearestEnemyUnderTheTenthOfAMetreRule) {
    BattleFixture f;
    // 70 v 70 on a 5 cm lattice with big bodies among them: distances a tenth of a metre apart
    // are common, so both sides of the keep rule are met. The units stand where they are put
    // (immobile, each in reach of some enemy so the battle goes on); they turn to their targets,
    // so the big bodies stand upright on their units, where turning leaves the distances alone.
    Populate(f, {.blue = 70, .red = 70, .blueX = -3, .redX = 3, .spreadX = 6, .spreadZ = 8, .lattice = 0.05f, .bigShare = 0.15f,
                 .uprightBig = true, .seed = 11, .unit = {.stationary = true, .hitDistance = 50.0f}});
    f.Start();
    std::vector<BotInfo*> all = f.gc->player_bots;
    all.insert(all.end(), f.gc->enemy_bots.begin(), f.gc->enemy_bots.end());
    auto enemiesOf = [&](const BotInfo& u) -> const std::vector<BotInfo*>& { return u.isPlayer ? f.gc->enemy_bots : f.gc->player_bots; };
    // The first sweep, inside Begin, gives every unit its nearest enemy (first in order among equals).
    for (BotInfo* u : all) ASSERT_EQ(f.gc->GetNearestTarget(u), BruteNearest(*u, enemiesOf(*u)).enemy) << u->unitObject->name();

    std::mt19937 rng(5);
    std::uniform_int_distribution<int> step(-20, 20);
    int kept = 0, switched = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Everyone moves up to a metre (on the lattice); a few fall.
        for (BotInfo* u : all) {
            Transform& t = u->unitObject->transform();
            const Vector3 p = t.position();
            t.SetPosition({p.x + 0.05f * static_cast<float>(step(rng)), 0.0f, p.z + 0.05f * static_cast<float>(step(rng))});
        }
        for (int k = 0; k < 4; ++k) BattleFixture::Kill(*all[static_cast<std::size_t>(rng() % all.size())]);
        std::vector<BotInfo*> expected;
        for (BotInfo* u : all) {
            BotInfo* held = u->closestEnemy ? u->closestEnemy->enemy.Get() : nullptr;
            const SideGrid::Hit nearest = BruteNearest(*u, enemiesOf(*u));
            expected.push_back(KeptOrNearest(*u, held, nearest));
            if (held && !BattleFixture::Move(*u).isDead && nearest.enemy != held) ++(expected.back() == held ? kept : switched);
        }
        f.Frames(kRoundFrames, kFrame);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (BattleFixture::Move(*all[i]).isDead) continue;
            ASSERT_TRUE(all[i]->closestEnemy.has_value());
            EXPECT_EQ(all[i]->closestEnemy->enemy.Get(), expected[i]) << all[i]->unitObject->name();
        }
    }
    EXPECT_GT(kept, 0);      // some held a target within 0.1 m of a nearer one
    EXPECT_GT(switched, 0);  // and some changed
}

// Two rows of 60 facing each other 20 m apart; the red row then steps 4 m along itself, so that
// nearly every unit of both sides has a nearer enemy than its target. Each unit changes target
// when its turn comes: all within half a second, the two sides at the same pace, and no frame
// doing much more than its share.
TEST(GridSweep, EveryUnitComesRoundWithinHalfASecondBothSidesAlike) {
    BattleFixture f;
    f.AddRow("B", true, 60, -10.0f);
    f.AddRow("R", false, 60, 10.0f);
    f.Start();
    std::vector<BotInfo*> all = f.gc->player_bots;
    all.insert(all.end(), f.gc->enemy_bots.begin(), f.gc->enemy_bots.end());
    std::vector<const BotInfo*> first;
    for (BotInfo* u : all) first.push_back(f.gc->GetNearestTarget(u));
    for (BotInfo* r : f.gc->enemy_bots) {
        Transform& t = r->unitObject->transform();
        t.SetPosition(t.position() + Vector3(0.0f, 0.0f, 4.0f));
    }

    std::vector<int> changedAt(all.size(), -1);
    int mostInAFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        f.Frames(1, kFrame);
        int changed[2] = {0, 0}, changedNow = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (changedAt[i] < 0 && f.gc->GetNearestTarget(all[i]) != first[i]) {
                changedAt[i] = frame;
                ++changedNow;
            }
            if (changedAt[i] > 0) ++changed[all[i]->isPlayer ? 0 : 1];
        }
        mostInAFrame = std::max(mostInAFrame, changedNow);
        EXPECT_LE(std::abs(changed[0] - changed[1]), 1) << "frame " << frame;
    }
    // Blue 0 and the last red unit keep their targets; everyone else changes.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool keeps = i == 0 || i == all.size() - 1;
        if (keeps) {
            EXPECT_EQ(changedAt[i], -1) << all[i]->unitObject->name();
        } else {
            EXPECT_GE(changedAt[i], 1) << all[i]->unitObject->name();
            EXPECT_LE(changedAt[i], 30) << all[i]->unitObject->name();  // half a second of frames
        }
    }
    // A round spreads the 120 refreshes over its 24 frames: 2 or 3 a side in each.
    EXPECT_LE(mostInAFrame, 6);
}
