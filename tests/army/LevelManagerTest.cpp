/*
 * Runs a Level_Manager inside a small World and checks its unit pools, placement, battle registry
 * and stored-level keys. ManagerFixture prepares the roster templates, loads a scene whose builder
 * adds the manager, and steps one frame, after which a test drives the manager through the
 * fixture's lm pointer. Units placed by hand wait in the PlayerBotValues and EnemyBotValues lists
 * until the spawn calls enter them in bots. The profile and balance tests let the manager lay out
 * both armies and read the positions back from that same registry.
 */
#include <gtest/gtest.h>

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "army/Roster.h"
#include "platform/World.h"
#include "units/BotInfo.h"

using namespace rf;

namespace {

// A world with an army manager whose roster has templates for the given types: each template is
// an empty unit with its placement marker.
struct ManagerFixture {
    // Declared before the world so that it is destroyed after it: the manager living in the world
    // keeps a pointer to this roster.
    Roster roster;
    World world;
    Level_Manager* lm = nullptr;

    // The two numbers set how many copies each regular type and each boss type gets at start-up.
    // The scene name matters too: the last test shows that stored keys, bosses and the game mode
    // depend on it.
    explicit ManagerFixture(std::initializer_list<Army> withTemplates, int troopsNumber = 2, int bossesNumber = 1,
                            const char* scene = "MainScene") {
        // Templates have to be in the roster before the scene loads, because start-up copies them
        // into the pools. A type left out here ends up with an empty pool.
        for (Army a : withTemplates) {
            GameObject& tpl = world.CreateTemplate(std::string(ArmyName(a)));
            // The marker's y scale of 2 is what the pool test later reads as a boxSize.y of 1,
            // half the scale.
            GameObject& marker = world.CreateTemplate("BoxCenter", &tpl.transform());
            marker.transform().SetLocalScale({1, 2, 1});
            roster.Get(a).GO = &tpl;
        }
        // The builder captures this, so the fixture must stay where it was constructed until the
        // scene has loaded. The roster and both pool sizes are set right after the component is
        // added, ahead of the frame in which start-up uses them.
        world.RegisterScene(scene, {[this, troopsNumber, bossesNumber](World& w) {
            GameObject& go = w.CreateObject("Level_Manager");
            go.SetTag("Level_Manager");
            lm = &go.AddComponent<Level_Manager>();
            lm->roster = &roster;
            lm->troopsNumber = troopsNumber;
            lm->bossesNumber = bossesNumber;
        }});
        world.LoadScene(scene);
        world.StepFrame();  // the manager's start-up fills the pools
    }
};

// A null unit becomes "(none)", so a failed take shows up as a readable mismatch instead of a
// crash.
std::string NameOf(const BotInfo* info) { return info ? info->unitObject->name() : "(none)"; }

}  // namespace

TEST(ArmyManager, PoolsAreFilledInRosterOrderWithIdsAndNames) {
    // With one copy per type the ids run 1 to 4 without gaps, which makes the creation order
    // visible: Archer 1, Man 2, then the bosses Spartan 3 and Wolf 4.
    ManagerFixture fx({Army::Archer, Army::Man, Army::Spartan, Army::Wolf}, 1, 1);
    const auto& archers = fx.lm->Pool(Army::Archer);
    ASSERT_EQ(archers.size(), 1u);
    EXPECT_EQ(archers[0]->unitObject->name(), "Archer 0");
    EXPECT_FALSE(archers[0]->unitObject->activeSelf());
    // Ids follow creation: regular types first in roster order, then the bosses.
    EXPECT_EQ(fx.lm->Pool(Army::Archer)[0]->sendID, 1);
    EXPECT_EQ(fx.lm->Pool(Army::Man)[0]->sendID, 2);
    EXPECT_EQ(fx.lm->Pool(Army::Spartan)[0]->sendID, 3);
    EXPECT_EQ(fx.lm->Pool(Army::Wolf)[0]->sendID, 4);
    EXPECT_TRUE(fx.lm->Pool(Army::Knight).empty());  // no template: an empty pool
    // Both a type without a template and None give null rather than a unit, so callers have to
    // check the result.
    EXPECT_EQ(fx.lm->ReturnBotInfo(Army::Knight), nullptr);
    EXPECT_EQ(fx.lm->ReturnBotInfo(Army::None), nullptr);
    // Copies hang under their type's parent object.
    EXPECT_EQ(archers[0]->unitObject->transform().parent()->gameObject().name(), "Archer_Parent");
    EXPECT_EQ(fx.lm->Pool(Army::Spartan)[0]->unitObject->transform().parent()->gameObject().name(), "Spartan_Parent");
    EXPECT_FLOAT_EQ(archers[0]->boxSize.y, 1.0f);
}

TEST(ArmyManager, TakingReusesTheLowestFreeCopyAndGrowsOneAtATime) {
    // The pool starts with two copies, so the third placement below is the one that has to grow
    // it.
    ManagerFixture fx({Army::Archer}, 2);
    BotInfo* a = fx.lm->PlaceUnit(Army::Archer, 0, true, -5, 0, false);
    BotInfo* b = fx.lm->PlaceUnit(Army::Archer, 0, true, -7, 0, false);
    BotInfo* c = fx.lm->PlaceUnit(Army::Archer, 0, true, -9, 0, false);
    EXPECT_EQ(NameOf(a), "Archer 0");
    EXPECT_EQ(NameOf(b), "Archer 1");
    EXPECT_EQ(NameOf(c), "Archer 2");  // a new copy, named with its index
    EXPECT_EQ(fx.lm->Pool(Army::Archer).size(), 3u);
    EXPECT_EQ(c->sendID, 3);
    // Deactivating the object is what returns a copy to the pool. Copies 0 and 2 are freed while 1
    // stays in use, so getting "Archer 0" back proves the lowest index wins, and the size stays at
    // 3 because nothing new was needed.
    a->unitObject->SetActive(false);
    c->unitObject->SetActive(false);
    EXPECT_EQ(NameOf(fx.lm->ReturnBotInfo(Army::Archer)), "Archer 0");
    EXPECT_EQ(fx.lm->Pool(Army::Archer).size(), 3u);
}

TEST(ArmyManager, PlacingDressesTheUnitAndSpawningFillsTheRegistry) {
    ManagerFixture fx({Army::Man, Army::Archer});
    // The arguments after the type are the stat level, the side (true for blue), then x and z, as
    // the checks below confirm.
    BotInfo* blue = fx.lm->PlaceUnit(Army::Man, 1, true, -5, 2, false);
    BotInfo* red = fx.lm->PlaceUnit(Army::Archer, 2, false, 6, -3, false);
    ASSERT_TRUE(blue && red);
    EXPECT_TRUE(blue->isPlayer);
    EXPECT_FALSE(red->isPlayer);
    EXPECT_EQ(blue->statsLvL, 1);
    // The yaws are 180 degrees apart, so the two sides face opposite ways.
    EXPECT_NEAR(blue->unitObject->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(red->unitObject->transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_EQ(red->unitObject->transform().position(), (Vector3{6, 0, -3}));
    EXPECT_TRUE(blue->unitObject->activeInHierarchy());

    // The mode is set before spawning because recording units for a retry depends on it.
    fx.lm->gameMode = GameMode::Levels;
    fx.lm->ResetBotList();
    fx.lm->SpawnPlayerArmy();
    fx.lm->SpawnEnemyArmy();
    ASSERT_EQ(fx.lm->bots.size(), 2u);
    // "Archer 0" would sort ahead of "Man 0", so this also shows that the registry keeps insertion
    // order, not name order.
    EXPECT_EQ(fx.lm->bots.begin()->first, "Man 0");  // blue first, in placing order
    EXPECT_TRUE(fx.lm->PlayerBotValues.empty());
    EXPECT_TRUE(fx.lm->EnemyBotValues.empty());
    // Levels mode records the player's units for a retry, not the red ones.
    ASSERT_EQ(fx.lm->ArmyUsedValues.size(), 1u);
    EXPECT_EQ(fx.lm->ArmyUsedValues[0].army, Army::Man);
    EXPECT_EQ(fx.lm->ArmyUsedValues[0].position, blue->unitObject->transform().position());
}

// The profile layout fills columns of 13 units along z, 5 apart. Unit 0 stands at z = 30, unit 12
// at 30 - 12 * 5 = -30, and unit 13 opens the next column at x = -3 - 5 = -8.
TEST(ArmyManager, TestBattleLayouts) {
    struct Case {
        int armyCount;
        int index;  // of the blue unit checked
        Vector3 expected;
    } cases[] = {{14, 0, {-3, 0, 30}}, {14, 12, {-3, 0, -30}}, {14, 13, {-8, 0, 30}}};
    for (const auto& c : cases) {
        ManagerFixture fx({Army::Man});
        fx.lm->armyCount = c.armyCount;
        fx.lm->Troops = {Army::Man};
        fx.lm->IsProfile = true;
        fx.lm->ProfileArmy();
        // Each side receives armyCount units, so 14 gives 28 entries.
        ASSERT_EQ(fx.lm->bots.size(), static_cast<size_t>(2 * c.armyCount));
        int blueSeen = 0;
        for (const auto& [name, info] : fx.lm->bots) {
            if (!info->isPlayer) continue;
            // Counts blue units only, in registry order, so the index is the unit's place in the
            // blue spawn order.
            if (blueSeen++ == c.index) {
                Vector3 p = info->unitObject->transform().position();
                EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << "unit " << c.index;
                EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << "unit " << c.index;
            }
        }
    }

    // Balance: columns of 7 (z = 15 ... -15), 5 apart; the red pass continues from the blue x.
    ManagerFixture fx({Army::Man});
    fx.lm->xPosBalance = 10;
    // Eight blue units overflow one column of 7: the first column is at x = -10 and the eighth
    // unit starts another at x = -15. That is why the single red unit stands at x = 15 and not at
    // 10.
    fx.lm->PlayerBalance.assign(8, ArmyBalance{Army::Man, 0});
    fx.lm->EnemyBalance.assign(1, ArmyBalance{Army::Man, 2});
    fx.lm->IsBalance = true;
    fx.lm->SpawnBalance();
    std::vector<Vector3> blue, red;
    for (const auto& [name, info] : fx.lm->bots) (info->isPlayer ? blue : red).push_back(info->unitObject->transform().position());
    ASSERT_EQ(blue.size(), 8u);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(blue[6], (Vector3{-10, 0, -15}));
    EXPECT_EQ(blue[7], (Vector3{-15, 0, 15}));
    EXPECT_EQ(red[0], (Vector3{15, 0, 15}));
}

TEST(ArmyManager, RosterSideSelectsManAndPreparesStoredLevels) {
    ManagerFixture fx({});
    EXPECT_EQ(fx.lm->armyValue, Army::Man);
    EXPECT_EQ(fx.lm->priceValue, fx.roster.Get(Army::Man).price);
    EXPECT_EQ(fx.roster.Get(Army::Man).SaveColumn(), "Man");
    // A boss type's key carries the suffix "Boss"; a regular type's key is the plain identifier.
    EXPECT_EQ(fx.roster.Get(Army::SamuraiNEW).SaveColumn(), "SamuraiNEWBoss");
    EXPECT_EQ(fx.lm->troopInfo.info, fx.roster.Get(Army::Man).ReturnName() + " - 等级 1");
    EXPECT_FALSE(fx.lm->SetTroopBossValues("Samurai"));  // the roster field name is not the identifier
    EXPECT_TRUE(fx.lm->SetTroopBossValues("SamuraiNEW"));
    // A boss shows its name alone, while the regular troop's text above also carries its level.
    EXPECT_EQ(fx.lm->troopBossInfo.info, fx.roster.Get(Army::SamuraiNEW).ReturnName());

    // Outside the main scene the stored keys are left alone and no bosses are made.
    ManagerFixture tutorial({Army::Spartan}, 1, 1, "TutorialScene");
    EXPECT_EQ(tutorial.roster.Get(Army::Man).SaveColumn(), "");
    EXPECT_TRUE(tutorial.lm->Pool(Army::Spartan).empty());
    EXPECT_EQ(tutorial.lm->gameMode, GameMode::Tutorial);
}
