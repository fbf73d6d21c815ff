// Every troop type of the roster, regular troops and bosses, with its real template: it builds, and
// two of it fight a small mixed army to a result, the same result on a second run, having started
// attacks of their own. An attack counts as started when the animation event reached the unit
// (its movement's lastTime_Attack was stamped), and, by kind of weapon, when a projectile left a
// launcher, a blast went off, or an enemy lost health to a blow.
#include <gtest/gtest.h>

#include "support/RealContent.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponRanged.h"

using namespace rf;
using namespace rf::sim;

namespace {

// What two units of one troop type did in a battle.
struct TroopRecord {
    BattleOutcome outcome;
    int stamped = 0;             // units whose attack event was received
    int launched = 0;            // projectiles launched by the troop's ranged weapons
    bool hasLauncher = false;    // the troop carries a ranged weapon that launches projectiles
    bool hasBomb = false;        // the troop carries an explosive weapon
    int blasts = 0;              // explosive weapons that went off
    int enemiesHurt = 0;         // enemy units that lost health
};

// Two units of `troop` against a militiaman, an axeman and a spearman, on the side asked for (the
// sides take projectiles from different pools).
TroopRecord Fight(GameContent& content, Army troop, bool troopIsBlue, uint32_t seed) {
    const float s = troopIsBlue ? 1.0f : -1.0f;
    BattleFile file;
    file.seed = seed;
    const std::vector<PlacedUnit> mine = {{troop, -14.0f * s, -4.0f, 0}, {troop, -14.0f * s, 4.0f, 0}};
    const std::vector<PlacedUnit> mixed = {{Army::Man, 14.0f * s, 0.0f, 0}, {Army::AxeMan, 15.0f * s, -5.0f, 0},
                                           {Army::SpearMan, 15.0f * s, 5.0f, 0}};
    file.blue = troopIsBlue ? mine : mixed;
    file.red = troopIsBlue ? mixed : mine;

    SimSession session(content, file.seed, false);
    EXPECT_TRUE(session.ok()) << session.error();
    TroopRecord r;
    if (!session.ok()) return r;
    r.outcome = session.RunBattle(file, 240.0);
    const auto* gc = session.world().FindWithTag("GameController")->GetComponent<GameController>();
    for (const auto& [name, unit] : gc->bots()) {
        const BotMovement* m = unit->movement();
        if (unit->isPlayer != troopIsBlue) {
            if (m->m_health < m->health) ++r.enemiesHurt;
            continue;
        }
        if (m->lastTime_Attack > -100.0f) ++r.stamped;
        const BotAttack* a = unit->unitObject->GetComponent<BotAttack>();
        if (a == nullptr) continue;
        for (const Ref<WeaponRanged>* w : {&a->weaponRanged, &a->weaponRanged2, &a->weaponRanged3, &a->weaponRanged4,
                                           &a->weaponRanged5})
            if (const WeaponRanged* ranged = w->Get()) {
                if (ranged->rangedWeaponType != RangedWeaponType::HWACHA) r.hasLauncher = true;
                r.launched += ranged->projectilesLaunched;
            }
        if (const WeaponExplosion* bomb = a->weaponExplosion.Get()) {
            r.hasBomb = true;
            if (bomb->exploded) ++r.blasts;
        }
    }
    return r;
}

std::vector<std::string> AllTroopNames() {
    std::vector<std::string> out;
    for (Army a : kAllArmies) out.emplace_back(ArmyName(a));
    return out;
}

}  // namespace

// Every one of the 37 troop types has a concrete template that builds, and the battle scene has
// a projectile template in each of its thirteen pools and a grave cross.
TEST(AllTroops, EveryTroopTypeHasATemplateAndTheSceneHasItsProjectiles) {
    std::string errors;
    GameContent* content = test::LoadedContent(errors);
    ASSERT_NE(content, nullptr) << errors;
    ASSERT_EQ(kAllArmies.size(), 37u);
    std::vector<std::string> missing;
    for (Army a : kAllArmies)
        if (!content->HasTemplate(a)) missing.emplace_back(ArmyName(a));
    EXPECT_TRUE(missing.empty()) << "no template: " << ::testing::PrintToString(missing);

    SimSession session(*content, 1, false);
    ASSERT_TRUE(session.ok()) << session.error();
    for (const ArmyInspector& e : content->roster.Entries()) EXPECT_TRUE(e.GO) << ArmyName(e.army);
    for (std::string_view tag : BasicPoolManager::kTags) {
        SCOPED_TRACE(std::string(tag));
        const GameObject* go = session.world().FindWithTag(tag);
        ASSERT_NE(go, nullptr);
        const auto* pool = go->GetComponent<BasicPoolManager>();
        ASSERT_NE(pool, nullptr);
        ASSERT_TRUE(pool->item_level1);
        ASSERT_FALSE(pool->list_level1.empty());
        // Each copy carries the projectile behaviour its pool's weapons take.
        const BasicPoolManager::PoolData& d = pool->list_level1.front();
        const std::string t(tag);
        if (t == "PoolManager_BulletPistol") EXPECT_TRUE(d.bullet);
        else if (t.find("Fireball") != std::string::npos) EXPECT_TRUE(d.arrow_bomb);
        else if (t.find("Arrow") != std::string::npos || t == "PoolManager_Shuriken") EXPECT_TRUE(d.arrow);
        else EXPECT_TRUE(d.bulletCannon);
    }
    const GameObject* crosses = session.world().FindWithTag("CrossPoolManager");
    ASSERT_NE(crosses, nullptr);
}

class AllTroopBattles : public ::testing::TestWithParam<std::string> {};

TEST_P(AllTroopBattles, FightsAMixedArmyToTheSameResultAndStartsAttacks) {
    std::string errors;
    GameContent* content = test::LoadedContent(errors);
    ASSERT_NE(content, nullptr) << errors;
    const Army troop = *ParseArmy(GetParam());
    ASSERT_TRUE(content->HasTemplate(troop));

    for (bool blue : {true, false}) {
        SCOPED_TRACE(blue ? "troop on the blue side" : "troop on the red side");
        const TroopRecord r = Fight(*content, troop, blue, 23);
        EXPECT_NE(r.outcome.result, "Timeout");
        EXPECT_TRUE(r.outcome.blueAlive == 0 || r.outcome.redAlive == 0);
        EXPECT_FALSE(r.outcome.deaths.empty());
        EXPECT_GE(r.stamped, 1) << "no attack event reached the troop's units";
        if (r.hasLauncher) {
            EXPECT_GE(r.launched, 1) << "no projectile left the troop's launchers";
        }
        if (r.hasBomb) {
            EXPECT_GE(r.blasts, 1) << "the troop's bomb never went off";
        }
        EXPECT_GE(r.enemiesHurt, 1) << "no enemy lost health";

        // The same battle again gives the same result, time and deaths.
        const TroopRecord again = Fight(*content, troop, blue, 23);
        EXPECT_EQ(again.outcome.result, r.outcome.result);
        EXPECT_EQ(again.outcome.seconds, r.outcome.seconds);
        EXPECT_EQ(again.outcome.deaths.size(), r.outcome.deaths.size());
        EXPECT_EQ(again.launched, r.launched);
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, AllTroopBattles, ::testing::ValuesIn(AllTroopNames()),
                         [](const auto& info) { return info.param; });

// Both armies hold one unit of every troop type, bosses included: the battle ends with a result,
// and a second run replays it death for death.
TEST(AllTroops, MixedArmiesOfEveryTroopTypeFightToTheSameEnd) {
    std::string errors;
    GameContent* content = test::LoadedContent(errors);
    ASSERT_NE(content, nullptr) << errors;
    BattleFile file;
    file.seed = 41;
    int i = 0;
    for (Army a : kAllArmies) {
        const float z = -45.0f + 2.5f * static_cast<float>(i % 37);
        file.blue.push_back({a, -30.0f - 6.0f * static_cast<float>(i % 2), z, i % 3});
        file.red.push_back({a, 30.0f + 6.0f * static_cast<float>((i + 1) % 2), -z, (i + 1) % 3});
        ++i;
    }
    auto run = [&] {
        SimSession session(*content, file.seed, false);
        EXPECT_TRUE(session.ok()) << session.error();
        EXPECT_EQ(session.CheckTroops(file), "");
        return session.RunBattle(file, 600.0);
    };
    const BattleOutcome first = run();
    EXPECT_NE(first.result, "Timeout");
    EXPECT_EQ(first.blueUnits, 37);
    EXPECT_EQ(first.redUnits, 37);
    EXPECT_TRUE(first.blueAlive == 0 || first.redAlive == 0);
    const BattleOutcome second = run();
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.seconds, first.seconds);
    ASSERT_EQ(second.deaths.size(), first.deaths.size());
    for (std::size_t k = 0; k < first.deaths.size(); ++k) {
        EXPECT_EQ(second.deaths[k].name, first.deaths[k].name);
        EXPECT_EQ(second.deaths[k].time, first.deaths[k].time);
    }
}
