#include <gtest/gtest.h>

#include <vector>

#include "support/PlacementWorld.h"

using namespace rf;

namespace {

class Groups : public test::PlacementWorld {
protected:
    Vector2 At(float x, float z) const {
        Vector3 s = Screen(x, z);
        return {s.x, s.y};
    }
    static std::vector<Vector3> Positions(const std::vector<BotInfo*>& list) {
        std::vector<Vector3> out;
        for (const BotInfo* b : list) out.push_back(b->unitObject->transform().position());
        return out;
    }
};

void ExpectNear(Vector3 got, float x, float z) {
    EXPECT_NEAR(got.x, x, 1e-3f);
    EXPECT_NEAR(got.z, z, 1e-3f);
}

TEST_F(Groups, ALineSkipsOccupiedSpotsAndPlaysOneSound) {
    Stand(Army::Man, -15, 0);
    EXPECT_EQ(lm->PlaceLine(At(-20, 0), At(-10, 0), 5), 4);
    auto p = Positions(lm->PlayerBotValues);
    ASSERT_EQ(p.size(), 5u);
    for (auto [i, x] : {std::pair{1, -20.0f}, {2, -17.5f}, {3, -12.5f}, {4, -10.0f}}) ExpectNear(p[i], x, 0);
    EXPECT_EQ(Count("AddTroop"), 1);
    // Every point already taken: nothing placed, no sound.
    EXPECT_EQ(lm->PlaceLine(At(-20, 0), At(-10, 0), 5), 0);
    EXPECT_EQ(Count("AddTroop"), 1);
}

TEST_F(Groups, WithoutACountALineKeepsThePitchOfTheTroopsBox) {
    // A soldier's box is 0.9 m wide: a point every 1.4 m.
    EXPECT_FLOAT_EQ(lm->GroupPitch(), 1.4f);
    EXPECT_EQ(lm->PlaceLine(At(-20, 5), At(-10, 5)), 8);
    auto p = Positions(lm->PlayerBotValues);
    ASSERT_EQ(p.size(), 8u);
    for (size_t i = 0; i < p.size(); ++i) ExpectNear(p[i], -20.0f + 1.4f * static_cast<float>(i), 5);
    // A length of whole pitches ends on the second endpoint.
    EXPECT_EQ(lm->PlaceLine(At(-30, -5), At(-30 + 14, -5)), 11);
    ExpectNear(lm->PlayerBotValues.back()->unitObject->transform().position(), -16, -5);
}

TEST_F(Groups, AGroupEndsWhereTheBudgetEnds) {
    lm->gameMode = GameMode::Levels;
    lm->availableGold = 1000;
    lm->availableArmy = 3;
    EXPECT_EQ(lm->PlaceLine(At(-20, 0), At(-10, 0), 6), 3);
    EXPECT_EQ(lm->availableArmy, 0);
    EXPECT_EQ(lm->availableGold, 1000 - 3 * 10);
    // A line crossing into the closed red half places only on the blue side.
    lm->availableArmy = 10;
    lm->SetEnemyQuad(false);
    EXPECT_EQ(lm->PlaceLine(At(-3, 10), At(3, 10), 3), 1);
    ExpectNear(lm->PlayerBotValues.back()->unitObject->transform().position(), -3, 10);
}

TEST_F(Groups, ABlockFillsRowsAlongXUpToItsCount) {
    EXPECT_EQ(lm->PlaceBlock(At(-20, 0), At(-16, 3), 4), 4);
    auto p = Positions(lm->PlayerBotValues);
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(p[0], -20, 0);
    ExpectNear(p[1], -18.6f, 0);
    ExpectNear(p[2], -17.2f, 0);
    ExpectNear(p[3], -20, 1.4f);
    // Without a count, the whole grid: 3 columns by 3 rows, towards the second endpoint.
    EXPECT_EQ(lm->PlaceBlock(At(-30, -10), At(-26, -13)), 9);
    ExpectNear(lm->PlayerBotValues.back()->unitObject->transform().position(), -27.2f, -12.8f);
}

TEST_F(Groups, TheMirrorClearsRedAndStandsEachBlueUnitOppositeAtItsLevel) {
    Stand(Army::Man, 12, 12);  // red, cleared by the mirror
    ASSERT_TRUE(Tap(-10, 2));
    lm->PlaceArmyUsed({Army::Archer, {-14.5f, 0, -6}, Quaternion::Euler(0, 90, 0), 1});
    world.StepFrame();
    EXPECT_EQ(lm->MirrorArmy(), 2);
    auto red = Positions(lm->EnemyBotValues);
    ASSERT_EQ(red.size(), 2u);
    const Vector3 tapped = lm->PlayerBotValues[0]->unitObject->transform().position();
    EXPECT_EQ(red[0], (Vector3{-tapped.x, 0, tapped.z}));
    EXPECT_EQ(red[1], (Vector3{14.5f, 0, -6}));
    EXPECT_EQ(lm->EnemyBotValues[1]->armyInspector->army, Army::Archer);
    EXPECT_EQ(lm->EnemyBotValues[1]->statsLvL, 1);
    EXPECT_NEAR(lm->EnemyBotValues[0]->unitObject->transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_EQ(ui->armyRedGoldCustom, lm->Inspector(Army::Man)->price + lm->Inspector(Army::Archer)->price);
    EXPECT_EQ(Count("AddTroop"), 2);  // the tap and the mirror
    // The mirror of a loaded unit keeps its level through a retry too.
    lm->ResetBotList();
    lm->SpawnPlayerArmy();
    lm->SpawnEnemyArmy();
    EXPECT_EQ(lm->ArmyUsedValues[3].statsLvL, 1);
}

TEST_F(Groups, GroupsObeyTheBlockedPanelTheModeAndTheCameraRays) {
    panel->blockPutArmy = true;
    EXPECT_EQ(lm->PlaceLine(At(-20, 0), At(-10, 0), 3), 0);
    EXPECT_EQ(lm->PlaceBlock(At(-20, 0), At(-10, 0), 3), 0);
    panel->blockPutArmy = false;
    ASSERT_TRUE(Tap(-10, 2));
    lm->gameMode = GameMode::Levels;
    EXPECT_EQ(lm->MirrorArmy(), 0);  // Custom only
    EXPECT_TRUE(lm->EnemyBotValues.empty());
    // A ray above the horizon misses the ground: nothing happens.
    setupCamera->cameraTrans->SetLocalRotation(Quaternion::Euler(5, 0, 0));
    EXPECT_EQ(lm->PlaceLine(At(-20, 0), {640, 719}, 3), 0);
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 1);
}

}  // namespace
