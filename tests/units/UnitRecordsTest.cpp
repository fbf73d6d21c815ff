/*
 * Checks the records kept for each unit and the references that units share. The first tests
 * follow a BotInfo from its construction through joining a side to taking on stats, mostly by
 * reading the results off the unit's movement and its AllReferencesManager hub. The hub is then
 * tested on its own, with and without the components it answers from. The last tests cover the
 * world's SharedManagers, which are filled when a hub is added and have to follow the scene they
 * came from.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "units/SharedManagers.h"

using namespace rf;
using namespace rf::test;

// The results are read straight after construction, with no frame run, so the body, the movement,
// the hub and the marker must all be on the unit before the BotInfo is made.
TEST(BotInfo, CreationTakesTheMarkerTheHubAndLocksTheBody) {
    BattleFixture f;
    GameObject& unit = f.world.CreateObject("Unit");
    unit.AddComponent<Rigidbody>();
    unit.AddComponent<BotMovement>();
    auto& hub = unit.AddComponent<AllReferencesManager>();
    GameObject& marker = f.world.CreateObject("BoxCenter", &unit.transform());
    marker.transform().SetLocalScale({2, 3, 4});

    BotInfo info(unit, &f.inspector, 7);
    EXPECT_EQ(info.boxCenter.Get(), &marker.transform());
    EXPECT_FALSE(marker.activeSelf());
    // The expected size equals half the marker's scale with x and z exchanged: 4/2, 3/2, 2/2.
    // Three different scale values make a missing exchange visible.
    EXPECT_EQ(info.boxSize, Vector3(2, 1.5f, 1));
    EXPECT_EQ(info.referencesManager.Get(), &hub);
    EXPECT_EQ(info.level_Manager.Get(), f.level);
    EXPECT_EQ(info.sendID, 7);
    EXPECT_EQ(info.receiveID, -1);
    EXPECT_FALSE(info.isPlayer);
    // Comparing the raw bit mask makes an extra constraint fail as well as a missing one.
    EXPECT_EQ(static_cast<uint32_t>(hub.thisRB->constraints()), 84u);
}

TEST(BotInfo, SetUpJoinsASide) {
    BattleFixture f;
    BotInfo& blue = f.AddUnit("B", true, {-5, 0, 0});
    BotInfo& red = f.AddUnit("R", false, {5, 0, 0});
    f.Start();
    ASSERT_TRUE(blue.closestEnemy.has_value());
    // SetUp has to undo this and the enemy asserted above; without both starting conditions the
    // checks after it could pass even if it did nothing.
    blue.referencesManager->thisRB->SetIsKinematic(false);

    blue.SetUp(true);
    EXPECT_FALSE(blue.closestEnemy.has_value());
    EXPECT_TRUE(blue.referencesManager->thisRB->isKinematic());
    EXPECT_TRUE(blue.movement()->isPlayer);
    EXPECT_EQ(blue.movement()->thisBotInfo.Get(), &blue);
    // The side decides the layer: player units go to Bot, the others to Bot2.
    EXPECT_EQ(blue.unitObject->layer(), LayerMask::NameToLayer("Bot"));
    EXPECT_EQ(red.unitObject->layer(), LayerMask::NameToLayer("Bot2"));
    EXPECT_FALSE(red.movement()->isPlayer);
}

// The attack interval left by an attack speed multiplier on a 2 s base interval.
struct IntervalCase {
    // The interval falls in a straight line, base × (2 − multiplier), and is not a division: 1.25
    // gives 2 × 0.75 = 1.5, where dividing would give 1.6. It reaches 0 at a multiplier of 2 and
    // is not clamped, so 2.5 gives −1.
    float multiplier;
    float interval;
};
class AttackSpeed : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(AttackSpeed, ShortensTheBaseInterval) {
    BattleFixture f;
    BotInfo& unit = f.AddUnit("B", true, {0, 0, 0}, {.timeBetweenAttacks = 2.0f});
    StatsFinal stats;
    stats.attackSpeedMultiplierFinal = GetParam().multiplier;
    unit.referencesManager->InitializeStats(stats, 1);
    EXPECT_FLOAT_EQ(unit.movement()->_timeBetweenAttacks, GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackSpeed,
                         ::testing::Values(IntervalCase{1.0f, 2.0f}, IntervalCase{1.25f, 1.5f},
                                           IntervalCase{2.0f, 0.0f}, IntervalCase{2.5f, -1.0f}));

TEST(BotInfo, InitStatsAppliesTheTroopsStatsAtTheUnitsLevel) {
    BattleFixture f;
    // The index is the level itself, so SetUpStatsLvL(2) below selects this entry.
    f.inspector.StatsValuesLvL[2] = StatsValues{150.0f, 200.0f, 100.0f, 125.0f, 0};
    BotInfo& unit = f.AddUnit("B", true, {0, 0, 0});
    unit.SetUpStatsLvL(2);
    BotMovement& m = *unit.movement();
    // Lowered first, so that the 150 expected below proves InitStats refills it along with
    // `health`.
    m.m_health = 1.0f;
    unit.InitStats();
    EXPECT_FLOAT_EQ(m.health, 150.0f);
    EXPECT_FLOAT_EQ(m.m_health, 150.0f);
    EXPECT_FLOAT_EQ(m.runSpeed, 5.0f);
    EXPECT_FLOAT_EQ(m.walkSpeed, 2.5f);
    EXPECT_FLOAT_EQ(unit.referencesManager->botAttack->damage, 20.0f);
    EXPECT_EQ(unit.referencesManager->level, 2);
}

TEST(Hub, AnswersFromWhicheverComponentsTheUnitHas) {
    BattleFixture f;
    BotInfo& tower = f.AddUnit("T", true, {0, 0, 0}, {.stationary = true, .ranged = true});
    BotInfo& plain = f.AddUnit("P", false, {4, 0, 0});
    AllReferencesManager& t = *tower.referencesManager;
    AllReferencesManager& p = *plain.referencesManager;
    EXPECT_TRUE(t.IsStationary());
    EXPECT_TRUE(t.IsRanged());
    EXPECT_FALSE(p.IsStationary());
    EXPECT_FALSE(p.IsRanged());
    EXPECT_TRUE(t.IsPlayer());
    EXPECT_FALSE(p.IsPlayer());
    p.botAttack->force = 12.0f;
    EXPECT_FLOAT_EQ(p.GetForce(), 12.0f);

    // A unit with no walking movement and no dispatcher answers with the defaults.
    GameObject& bare = f.world.CreateObject("Bare");
    bare.AddComponent<BotMovement>();
    auto& hub = bare.AddComponent<AllReferencesManager>();
    EXPECT_FALSE(hub.IsStationary());
    EXPECT_FALSE(hub.IsRanged());
    EXPECT_EQ(hub.GetForce(), 0.0f);
    // Adding the hub also writes the reference back into the movement that was already on the
    // object.
    EXPECT_EQ(bare.GetComponent<BotMovement>()->referencesManager.Get(), &hub);

    // The target comes from the running battle, so it is asked for only after the start and one
    // frame, with the plain unit as the tower's only enemy.
    f.Start();
    f.Frames(1);
    EXPECT_EQ(t.GetTargetEnemy(), plain.movement());
}

TEST(Hub, FlightHidesTheShadowAndSwitchesTheBodyVolume) {
    BattleFixture f;
    BotInfo& flyer = f.AddUnit("F", true, {0, 0, 0}, {.canFly = true});
    AllReferencesManager& hub = *flyer.referencesManager;
    GameObject& shadow = f.world.CreateObject("Shadow", &flyer.unitObject->transform());
    // The shadow is handed over by pointer here. Both effects are seen switched off before
    // FlyEnded, so the later checks prove that it restores them.
    hub.fly_shadow = &shadow;
    hub.FlyBegan();
    EXPECT_FALSE(flyer.movement()->thisColliders.front()->enabled());
    EXPECT_FALSE(shadow.activeSelf());
    hub.FlyEnded();
    EXPECT_TRUE(flyer.movement()->thisColliders.front()->enabled());
    EXPECT_TRUE(shadow.activeSelf());
}

namespace {
// The tag matters: the shared lookup finds the controller by it, which the tests use to hide one
// controller from a later lookup.
GameController& MakeController(World& world) {
    GameObject& go = world.CreateObject("GameController");
    go.SetTag("GameController");
    return go.AddComponent<GameController>();
}
// Adding the hub is the step that fills the shared references, so a controller has to exist before
// this is called.
AllReferencesManager& MakeHub(World& world, const char* name) {
    GameObject& go = world.CreateObject(name);
    go.AddComponent<BotMovement>();
    return go.AddComponent<AllReferencesManager>();
}
}  // namespace

TEST(SharedReferences, FilledOnceByTheFirstHubAndNotLookedUpAgain) {
    World world;
    GameController& first = MakeController(world);
    MakeHub(world, "U1");
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), &first);
    EXPECT_EQ(world.system<SharedManagers>().uiManager.Get(), nullptr);  // missing in this scene: stays empty

    // With its tag gone, a new lookup could find only the second controller. The reference still
    // being `first` after U2 is added therefore shows that no lookup replaced it.
    first.gameObject().SetTag("Untagged");
    MakeController(world);
    MakeHub(world, "U2");
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), &first);
}

TEST(SharedReferences, AreRenewedWhenTheirSceneIsReplaced) {
    World world;
    GameController* inScene = nullptr;
    // Both scenes use this same builder, so a difference in isTutorial can only come from which
    // scene is loaded. `inScene` is captured by reference and follows the newest controller.
    const auto buildScene = [&inScene](World& w) {
        inScene = &MakeController(w);
        MakeHub(w, "Unit");
    };
    world.RegisterScene("MainScene", {buildScene});
    world.RegisterScene("TutorialScene", {buildScene});

    world.LoadScene("MainScene");
    GameController* main = inScene;
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), main);
    EXPECT_FALSE(main->isTutorial);

    world.LoadScene("TutorialScene");
    // Stops the test before the dereference below if the reference was cleared but not filled
    // again. From here on `main` belongs to the replaced scene and must not be dereferenced.
    ASSERT_NE(world.system<SharedManagers>().gameController.Get(), nullptr);
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), inScene);
    EXPECT_TRUE(world.system<SharedManagers>().gameController->isTutorial);  // the new scene's, not the old

    world.LoadScene("MainScene");
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), inScene);
    world.UnloadScene("MainScene");
    EXPECT_EQ(world.system<SharedManagers>().gameController.Get(), nullptr);  // never left dangling
}
