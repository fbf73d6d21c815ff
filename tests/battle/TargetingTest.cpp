#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "core/MathUtil.h"

using namespace rf;
using namespace rf::test;

TEST(Targeting, FirstSweepGivesEveryUnitItsNearestEnemyInsideBegin) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-5, 0, 0});
    BotInfo& far = f.AddUnit("R1", false, {5, 0, 0});
    BotInfo& near = f.AddUnit("R2", false, {-1, 0, 0});
    f.Start();  // no frame has run yet
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), &near);
    EXPECT_FLOAT_EQ(blue.closestEnemy->distance, 4.0f);
    EXPECT_EQ(f.gc->GetNearestTarget(&far), &blue);
    EXPECT_EQ(f.gc->GetNearestTarget(&near), &blue);
    EXPECT_TRUE(f.gc->canPlay);
}

// The blue unit first meets R1 `first` metres away, then R2 `second` metres away.
struct KeepCase {
    float first;
    float second;
    bool switches;
};
class TargetKeeping : public ::testing::TestWithParam<KeepCase> {};

TEST_P(TargetKeeping, ChangesOnlyForAnEnemyMoreThanATenthNearer) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& r1 = f.AddUnit("R1", false, {GetParam().first, 0, 0});
    BotInfo& r2 = f.AddUnit("R2", false, {0, 0, GetParam().second});
    f.Start();
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), GetParam().switches ? &r2 : &r1);
    f.Frames(5);  // later sweeps keep the decision
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), GetParam().switches ? &r2 : &r1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetKeeping,
    ::testing::Values(KeepCase{10.0f, 10.0f, false}, KeepCase{10.0f, 9.95f, false}, KeepCase{10.0f, 9.8f, true},
                      // The float difference is exactly 0.1f, which is above the double 0.1.
                      KeepCase{0.125f, 0.125f - 0.1f, true}));

TEST(Targeting, DeadTargetReadsAsNoneAndIsReplacedAtTheNextComparison) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& r1 = f.AddUnit("R1", false, {5, 0, 0});
    f.AddUnit("R2", false, {30, 0, 0});
    BotInfo& r3 = f.AddUnit("R3", false, {20, 0, 0});
    f.AddUnit("R4", false, {20.05f, 0, 0});
    f.Start();
    ASSERT_EQ(f.gc->GetNearestTarget(&blue), &r1);

    BattleFixture::Kill(r1);
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), nullptr);  // the record still names r1
    EXPECT_EQ(blue.closestEnemy->enemy.Get(), &r1);

    f.Frames(1);  // one whole sweep (3 pairs): r2 takes over at once, r3 is 10 m nearer still
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), &r3);  // R4 is within 0.1 m of r3 and compared later
    EXPECT_FLOAT_EQ(blue.closestEnemy->distance, 20.0f);
}

TEST(Targeting, UnitsInFlightAreNeitherGivenNorOfferedTargets) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& r1 = f.AddUnit("R1", false, {10, 0, 0});
    BotInfo& flyer = f.AddUnit("R2", false, {2, 0, 0});
    f.gc->SetupLevel(f.registry);
    BattleFixture::Move(flyer).currentMovementState = MovementState::FLY;
    f.gc->Begin();
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), &r1);
    EXPECT_FALSE(flyer.closestEnemy.has_value());

    // A target that takes off stays held until someone more than 0.1 m nearer comes along.
    BattleFixture::Move(flyer).currentMovementState = MovementState::IDLE;
    f.Frames(2);
    ASSERT_EQ(f.gc->GetNearestTarget(&blue), &flyer);
    BattleFixture::Move(flyer).currentMovementState = MovementState::FLY;
    f.Frames(4);
    EXPECT_EQ(f.gc->GetNearestTarget(&blue), &flyer);
}

// Pairs evaluated by the sweeps after Begin, frame by frame.
struct PacingCase {
    int blue;
    int red;
    int deadRed;  // red units killed right after Begin (they cost nothing)
    int atBegin;
    std::vector<uint64_t> perFrame;
};
class SweepPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(SweepPacing, LaterSweepsEvaluateAtMostAHundredPairsPerFrame) {
    const PacingCase& c = GetParam();
    BattleFixture f;
    f.AddRow("B", true, c.blue, -10.0f);
    f.AddRow("R", false, c.red, 10.0f);
    f.Start();
    EXPECT_EQ(f.gc->pairEvaluations, static_cast<uint64_t>(c.atBegin));
    for (int i = 0; i < c.deadRed; ++i) BattleFixture::Kill(*f.gc->enemy_bots[static_cast<size_t>(i)]);
    std::vector<uint64_t> perFrame;
    for (size_t i = 0; i < c.perFrame.size(); ++i) {
        const uint64_t before = f.gc->pairEvaluations;
        f.Frames(1);
        perFrame.push_back(f.gc->pairEvaluations - before);
    }
    EXPECT_EQ(perFrame, c.perFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepPacing,
    ::testing::Values(
        // 12 pairs: a whole sweep per frame, the pair count reaching 12 at the last pair, then the
        // idle frame between sweeps.
        PacingCase{3, 4, 0, 12, {12, 0, 12, 0, 12, 0}},
        // 120 pairs: 100 per frame, the count carried from one sweep into the next.
        PacingCase{12, 10, 0, 120, {100, 20, 80, 40, 60, 60, 40, 80, 20, 100, 0, 100, 20}},
        // 12 pairs of which 3 involve a dead unit: the budget stays 12, dead pairs are free.
        PacingCase{3, 4, 1, 12, {9, 3, 6, 6, 3, 9, 0, 9, 3}},
        // 54 v 54, the largest battle the all-pairs sweep serves: 2,916 pairs, 100 per frame.
        PacingCase{54, 54, 0, 2916, [] {
                       std::vector<uint64_t> frames(29, 100);
                       frames.insert(frames.end(), {16, 84, 100});
                       return frames;
                   }()}));

TEST(DistanceMeasure, BigBodiesCountFromTheirBoundsPlusThreeQuarters) {
    BattleFixture f;
    BotInfo& small = f.AddUnit("S", true, {0, 0, 1});
    BotInfo& big = f.AddUnit("G", false, {10, 0, 0});
    BotMovement& g = BattleFixture::Move(big);
    auto* capsule = big.unitObject->GetComponent<CapsuleCollider>();
    capsule->SetRadius(2.0f);
    capsule->SetHeight(6.0f);
    capsule->SetCenter({0, 3, 0});
    g.hasBigCollider = true;
    g.bigCollider = capsule;

    // The big body's nearest point is (8, 1) on its box x in [8, 12], z in [-2, 2].
    EXPECT_FLOAT_EQ(GameController::CalculateDistance(small, big), 8.0f + 0.75f);
    EXPECT_FLOAT_EQ(GameController::CalculateDistance(big, small), 8.0f + 0.75f);

    BotInfo& big2 = f.AddUnit("G2", true, {0, 0, 0});
    BotMovement& g2 = BattleFixture::Move(big2);
    auto* capsule2 = big2.unitObject->GetComponent<CapsuleCollider>();
    capsule2->SetRadius(1.0f);
    g2.hasBigCollider = true;
    g2.bigCollider = capsule2;
    // Box x in [-1, 1] against [8, 12]: 7 m apart, plus 0.75 for each body.
    EXPECT_FLOAT_EQ(GameController::CalculateDistance(big2, big), 7.0f + 1.5f);
}

TEST(DistanceMeasure, RecordOfADeadEnemyRefreshesToTheLargestFloat) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {0, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {6, 0, 0});
    BotDistance record(&blue, &red, 1.0f);
    record.CalculateDistance();
    EXPECT_FLOAT_EQ(record.distance, 6.0f);
    BattleFixture::Kill(red);
    record.CalculateDistance();
    EXPECT_EQ(record.distance, kFloatMax);

    BotDistance empty(&blue);
    empty.CalculateDistance();
    EXPECT_EQ(empty.distance, kFloatMax);
    EXPECT_EQ(empty.enemy.Get(), nullptr);
}

// Two facing rows: 54 v 54 (2,916 pairs, the all-pairs sweep spread over 30 frames) and 60 v 60
// (the grid sweep, a round of 0.4 s). A blue and a red unit lose their targets at the same moment
// (at several points of the sweeps); each side's unit gets a target again within the frame after,
// and both hold their nearest living enemy again within one sweep. Neither side waits for its
// turn in the sweep to come round.
struct RefillCase {
    int perSide;
    int sweepFrames;
};
class TargetRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(TargetRefill, BothSidesFindANewTargetAlike) {
    const int perSide = GetParam().perSide;
    const int kSweepFrames = GetParam().sweepFrames;
    for (int phase = 0; phase <= kSweepFrames; phase += 4) {
        SCOPED_TRACE("killed " + std::to_string(phase) + " frames into the sweeps");
        BattleFixture f;
        f.AddRow("B", true, perSide, -10.0f);
        f.AddRow("R", false, perSide, 10.0f);
        f.Start();
        BotInfo& blue = *f.gc->player_bots[10];
        BotInfo& red = *f.gc->enemy_bots[static_cast<size_t>(perSide) - 10];
        f.Frames(phase);
        BotInfo* blueTargetNow = f.gc->GetNearestTarget(&blue);
        BotInfo* redTargetNow = f.gc->GetNearestTarget(&red);
        ASSERT_TRUE(blueTargetNow && redTargetNow);
        BattleFixture::Kill(*blueTargetNow);
        BattleFixture::Kill(*redTargetNow);

        // Whether the unit's target is its nearest living enemy, to within the 0.1 m a target is
        // kept by (and a little for the units walking on since the comparison).
        auto holdsNearest = [&](BotInfo& unit) {
            const BotInfo* target = f.gc->GetNearestTarget(&unit);
            if (target == nullptr) return false;
            float nearest = kFloatMax;
            for (BotInfo* e : unit.isPlayer ? f.gc->enemy_bots : f.gc->player_bots)
                if (!e->movement()->isDead) nearest = std::min(nearest, GameController::CalculateDistance(unit, *e));
            return GameController::CalculateDistance(unit, *target) <= nearest + 0.15f;
        };
        int blueTarget = -1, redTarget = -1, blueNearest = -1, redNearest = -1;
        for (int frame = 1; frame <= kSweepFrames + 4; ++frame) {
            f.Frames(1);
            auto note = [&](BotInfo& unit, int& target, int& near) {
                if (target < 0 && f.gc->GetNearestTarget(&unit)) target = frame;
                if (near < 0 && holdsNearest(unit)) near = frame;
            };
            note(blue, blueTarget, blueNearest);
            note(red, redTarget, redNearest);
        }
        EXPECT_GE(blueTarget, 1);
        EXPECT_LE(blueTarget, 2);
        EXPECT_GE(redTarget, 1);
        EXPECT_LE(redTarget, 2);
        EXPECT_GE(blueNearest, 1);
        EXPECT_LE(blueNearest, kSweepFrames + 2);
        EXPECT_GE(redNearest, 1);
        EXPECT_LE(redNearest, kSweepFrames + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TargetRefill, ::testing::Values(RefillCase{54, 30}, RefillCase{60, 24}));
