#include <gtest/gtest.h>

#include "army/PlacementBox.h"
#include "core/BattleBounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/PlacementWorld.h"

using namespace rf;

namespace {

class Placement : public test::PlacementWorld {};

TEST_F(Placement, BudgetTableOfEveryMode) {
    struct Case {
        GameMode mode;
        int gold, army;     // campaign budget left
        int blue, red;      // units already standing on each side
        float x;
        bool expected;
    };
    // Man costs 10. Custom and Tutorial limits are set to 2 below.
    const Case cases[] = {
        {GameMode::Levels, 10, 1, 0, 0, -5, true},     // the last gold exactly
        {GameMode::Levels, 9, 4, 0, 0, -5, false},
        {GameMode::Levels, 500, 0, 0, 0, -5, false},   // no units left, gold or not
        {GameMode::EpicLevels, 10, 1, 0, 0, -5, true},
        {GameMode::EpicLevels, 100, 0, 0, 0, -5, false},
        {GameMode::Custom, 0, 0, 1, 2, -5, true},      // gold is never a limit
        {GameMode::Custom, 0, 0, 2, 1, -5, false},
        {GameMode::Custom, 0, 0, 2, 1, 5, true},       // each side has its own limit
        {GameMode::Custom, 0, 0, 0, 2, 0, false},      // x = 0 counts as red
        {GameMode::Tutorial, 0, 0, 1, 0, -5, true},
        {GameMode::Tutorial, 0, 0, 2, 0, -5, false},
        {GameMode::Tutorial, 0, 0, 1, 5, 5, true},     // the tutorial counts only blue
    };
    lm->customArmyNumber = 2;
    lm->tutorialArmyNumber = 2;
    for (const Case& c : cases) {
        lm->ResetPlayerArmy();
        lm->ResetEnemyArmy();
        for (int i = 0; i < c.blue; ++i) lm->PlaceUnit(Army::Man, 0, true, -10.0f, 3.0f * i, false);
        for (int i = 0; i < c.red; ++i) lm->PlaceUnit(Army::Man, 0, false, 10.0f, 3.0f * i, false);
        lm->gameMode = c.mode;
        lm->availableGold = c.gold;
        lm->availableArmy = c.army;
        EXPECT_EQ(lm->CanAddArmy(c.x), c.expected) << "mode " << static_cast<int>(c.mode) << " gold " << c.gold
                                                   << " army " << c.army << " at x " << c.x;
    }
    lm->CreateLevels = true;  // authoring ignores every budget
    EXPECT_TRUE(lm->CanAddArmy(-5.0f));
}

TEST_F(Placement, CampaignTapsChargeTheBudgetAndRemovalGivesItBack) {
    lm->gameMode = GameMode::Levels;
    lm->availableGold = 20;
    lm->availableArmy = 4;
    ASSERT_TRUE(Tap(-10, 0));
    ASSERT_TRUE(Tap(-10, 4));
    EXPECT_EQ(lm->availableGold, 0);
    EXPECT_EQ(lm->availableArmy, 2);
    EXPECT_FALSE(Tap(-10, 8));  // the next priced unit finds no gold
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 2);
    EXPECT_EQ(Count("AddTroop"), 2);

    // A touch on a unit with the automatic action on removes it and refunds it.
    const size_t texts = Calls("SetAvailableTexts");
    EXPECT_FALSE(Tap(-10, 4));
    EXPECT_EQ(lm->action, PlaceAction::Remove);
    EXPECT_EQ(ui->placeRemoveImg, PlaceAction::Remove);
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 1);
    EXPECT_EQ(lm->availableGold, 10);
    EXPECT_EQ(lm->availableArmy, 3);
    EXPECT_EQ(Count("RemoveTroop"), 1);
    EXPECT_EQ(Calls("SetAvailableTexts"), static_cast<int>(texts) + 1);
}

TEST_F(Placement, CustomCountsGoldPerSideAndTheTutorialPlacesLevelTwo) {
    prefs.SetInt(lm->Inspector(Army::Man)->SaveColumn(), 1);
    ASSERT_TRUE(Tap(-10, 0));
    ASSERT_TRUE(Tap(10, 0));
    ASSERT_TRUE(Tap(12, 0));
    EXPECT_EQ(ui->armyBlueGoldCustom, 10);
    EXPECT_EQ(ui->armyRedGoldCustom, 20);
    EXPECT_EQ(lm->PlayerBotValues[0]->statsLvL, 1);  // the stored level
    EXPECT_EQ(lm->EnemyBotValues[0]->unitObject->transform().eulerAngles().y, 270.0f);
    Tap(12, 0);  // removal of a red unit in Custom
    EXPECT_EQ(ui->armyRedGoldCustom, 10);
    EXPECT_EQ(lm->availableGold, 0);  // Custom charges nothing and refunds nothing

    lm->gameMode = GameMode::Tutorial;
    lm->action = PlaceAction::Place;
    ASSERT_TRUE(Tap(-20, 0));
    EXPECT_EQ(lm->PlayerBotValues.back()->statsLvL, 2);
}

TEST_F(Placement, TheFieldSplitsAtZeroAndEndsAtTheBounds) {
    // The quads cover exactly the battle bounds, on a layer that touches nothing.
    for (auto [quad, x0, x1] : {std::tuple{lm->PlayerQuad.Get(), -kBattleBoundsX, 0.0f}, {lm->EnemyQuad.Get(), 0.0f, kBattleBoundsX}}) {
        Bounds b = quad->GetComponent<BoxCollider>()->bounds();
        EXPECT_FLOAT_EQ(b.Min().x, x0);
        EXPECT_FLOAT_EQ(b.Max().x, x1);
        EXPECT_FLOAT_EQ(b.Min().z, -kBattleBoundsZ);
        EXPECT_FLOAT_EQ(b.Max().z, kBattleBoundsZ);
        for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(world.system<PhysicsWorld>().LayersTouch(quad->layer(), layer));
    }
    // The screen's centre column looks along x = 0: a unit placed there is red.
    const Vector3 centre = Screen(0, 5);
    ASSERT_FLOAT_EQ(centre.x, 640.0f);
    ASSERT_TRUE(lm->AddRemoveArmy(centre, true));
    world.StepFrame();
    ASSERT_EQ(lm->EnemyBotValues.size(), 1u);
    EXPECT_EQ(lm->EnemyBotValues[0]->unitObject->transform().position().x, 0.0f);
    // Removing it takes it off the red list.
    lm->AddRemoveArmy(centre, true);
    EXPECT_TRUE(lm->EnemyBotValues.empty());
    EXPECT_EQ(Count("RemoveTroop"), 1);

    // With the red half closed, x = 0 is refused even on the edge of the blue quad.
    lm->gameMode = GameMode::Levels;
    lm->availableGold = lm->availableArmy = 100;
    lm->SetEnemyQuad(false);
    lm->action = PlaceAction::Place;
    EXPECT_FALSE(lm->AddRemoveArmy(centre, true));
    EXPECT_TRUE(Tap(-1, 5));
    // Beyond the bounds there is no placement surface.
    lm->SetEnemyQuad(true);
    EXPECT_FALSE(Tap(-kBattleBoundsX - 0.5f, 5));
    EXPECT_FALSE(Tap(kBattleBoundsX + 0.5f, 5));
    EXPECT_EQ(lm->CountActiveArmyPlayer() + lm->CountActiveArmyEnemy(), 1);
}

TEST_F(Placement, ASpotTheBodiesLeaveFreeIsRefusedWhenThePlacementBoxesOverlap) {
    BotInfo* first = Stand(Army::Man, -10, 0);
    ASSERT_NE(first, nullptr);
    // 0.85 m apart: the body test alone finds the spot free (a soldier's capsule is 0.35 thick),
    // but the 0.9 m boxes overlap and a battle file with both would be refused.
    BotInfo* probe = lm->ReturnBotInfo(Army::Man);
    probe->unitObject->transform().SetPosition({-10.85f, 0, 0});
    Collider* found[1];
    EXPECT_EQ(world.system<PhysicsWorld>().OverlapBox(probe->boxCenter->position(), probe->boxSize, Quaternion::Identity(),
                                                      found, 1, lm->blockMask),
              0);
    EXPECT_EQ(lm->CanPlaceArmy(Army::Man, -10.85f, 0), nullptr);
    // Boxes that only touch are fine, and the body test still refuses a spot on a body.
    EXPECT_NE(lm->CanPlaceArmy(Army::Man, -10.9f, 0), nullptr);
    EXPECT_EQ(lm->CanPlaceArmy(Army::Man, -10.1f, 0.7f), nullptr);
}

TEST_F(Placement, RemovalsThatRemoveNothingFail) {
    // A campaign's red army cannot be touched, from x = 0 on, on every frame of a drag.
    lm->gameMode = GameMode::Levels;
    BotInfo* red = Stand(Army::Man, 0, 6);
    lm->action = PlaceAction::Remove;
    lm->AutoAction_Toggle->SetIsOn(false);
    for (int i = 0; i < 3; ++i) lm->AddRemoveArmy(Screen(0, 6), i == 0);
    EXPECT_EQ(Count("FailAddTroop"), 3);
    EXPECT_TRUE(red->unitObject->activeSelf());

    // A unit on no list (a level's preview in Custom) is not refunded, and nothing refreshes.
    lm->gameMode = GameMode::Custom;
    BotInfo* preview = Stand(Army::Man, 8, 6);
    lm->EnemyBotValues.clear();
    lm->PlaceLevelArmyValues.push_back(preview);
    const int texts = Calls("SetAvailableTexts");
    lm->AddRemoveArmy(Screen(8, 6), true);
    EXPECT_EQ(Count("FailAddTroop"), 4);
    EXPECT_EQ(Count("RemoveTroop"), 0);
    EXPECT_EQ(lm->availableArmy, 0);
    EXPECT_EQ(Calls("SetAvailableTexts"), texts);
    EXPECT_EQ(Calls("SetArmiesGoldCustom"), 0);
}

TEST_F(Placement, EveryGesturePlacesAtOnceAndDragsArePaced) {
    lm->AutoAction_Toggle->SetIsOn(false);
    // Quick taps, one frame apart: each gesture's first request places.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Tap(-10, 2.0f * i)) << i;
    EXPECT_FALSE(Tap(-10, 2));  // a tap on a unit never places
    EXPECT_EQ(lm->action, PlaceAction::Place);
    EXPECT_EQ(lm->CountActiveArmyPlayer(), 3);
    // A drag asks every frame; placements follow once 0.05 s of frames have added up.
    std::vector<int> placedAt;
    for (int frame = 0; frame < 20; ++frame) {
        if (lm->AddRemoveArmy(Screen(-20, -20 + 1.5f * frame), false)) placedAt.push_back(frame);
        world.StepFrame();
    }
    ASSERT_GE(placedAt.size(), 5u);
    for (size_t i = 1; i < placedAt.size(); ++i) EXPECT_GE(placedAt[i] - placedAt[i - 1], 3);
}

TEST_F(Placement, ARetryStandsTheRecordedArmyAgain) {
    lm->gameMode = GameMode::Levels;
    lm->availableGold = 100;
    lm->availableArmy = 5;
    ASSERT_TRUE(Tap(-10, 0));
    lm->PlaceArmyUsed({Army::Archer, {-12, 0, 3}, Quaternion::Euler(0, 90, 0), 1});  // as loaded from a file
    lm->ResetBotList();
    lm->SpawnPlayerArmy();
    ASSERT_EQ(lm->ArmyUsedValues.size(), 2u);
    EXPECT_FALSE(lm->ArmyUsedValues[0].statsLvL.has_value());
    EXPECT_EQ(lm->ArmyUsedValues[1].statsLvL, 1);
    for (auto& [name, info] : lm->bots) info->unitObject->SetActive(false);  // the battle ends

    prefs.SetInt(lm->Inspector(Army::Man)->SaveColumn(), 2);  // Man was upgraded since
    lm->availableGold = 100;
    lm->availableArmy = 5;
    lm->SpawnArmyUsedValues();
    ASSERT_EQ(lm->PlayerBotValues.size(), 2u);
    EXPECT_EQ(lm->PlayerBotValues[0]->statsLvL, 2);
    EXPECT_EQ(lm->PlayerBotValues[1]->statsLvL, 1);
    EXPECT_EQ(lm->PlayerBotValues[1]->unitObject->transform().position(), (Vector3{-12, 0, 3}));
    EXPECT_EQ(lm->availableGold, 100 - lm->Inspector(Army::Man)->price - lm->Inspector(Army::Archer)->price);
    EXPECT_EQ(lm->availableArmy, 3);
    EXPECT_TRUE(lm->ArmyUsedValues.empty());
}

}  // namespace
