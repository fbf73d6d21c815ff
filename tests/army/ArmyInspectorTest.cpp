/*
 * Checks how base stats, per-level percentages and the stored level become final stats, a
 * placement counter and panel texts. Troops are either built by hand or taken from a Roster bound
 * to a PreferenceStore. For stored levels the order matters: bind the store, run the matching Init
 * call, which settles the key, then save and load. The panel tests go through that same path, so
 * their texts depend on it. Each test makes its own store and troops and shares nothing with the
 * others.
 */
#include "army/ArmyInspector.h"
#include "army/Roster.h"
#include "army/TroopInfoTexts.h"
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>

namespace rf {
namespace {

// Bit-exact float comparison: the formula must match 32-bit arithmetic exactly.
::testing::AssertionResult SameFloat(float actual, float expected) {
    // Comparing bits is stricter than ==, for it also tells 0.0f from -0.0f. Hexfloat output on
    // failure shows a difference in the last bit that decimal printing could hide.
    if (std::bit_cast<uint32_t>(actual) == std::bit_cast<uint32_t>(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << actual << " != " << expected;
}

// Only level 1 carries the percentages; levels 0 and 2 hold default StatsValues, so callers have
// to ask for level 1. One base and one percent serve all four stats, which lets a single expected
// value check them all.
ArmyInspector Uniform(float base, float percent) {
    ArmyInspector troop;
    troop.army = Army::Archer;
    troop.health = troop.damage = troop.attackSpeed = troop.movementSpeed = base;
    troop.StatsValuesLvL.assign(3, StatsValues{});
    troop.StatsValuesLvL[1] = StatsValues{percent, percent, percent, percent, 0};
    return troop;
}

TEST(ArmyInspector, FinalStatsDivideThePercentFirstInFloat) {
    struct Case {
        float base;
        float percent;
        float final;       // base × (percent / 100) in float
        float multiplier;  // percent / 100 in float
    };
    // The first three rows give the same final value in either order of arithmetic; the last three
    // catch a changed order. For 100 at 105%, 105 / 100 rounds to a float just below 1.05, and
    // multiplying by 100 gives 104.99999, whereas 100 × 105 / 100 would give exactly 105.
    const Case cases[] = {
        {200.0f, 150.0f, 300.0f, 1.5f},
        {100.0f, 100.0f, 100.0f, 1.0f},
        {5.0f, 80.0f, 4.0f, 0x1.99999ap-1f},            // 0.8f
        {100.0f, 105.0f, 0x1.a3fffep+6f, 0x1.0cccccp+0f},  // 104.99999, not 105
        {100.0f, 120.0f, 0x1.e00002p+6f, 0x1.333334p+0f},  // 120.00001, not 120
        {3.5f, 130.0f, 0x1.233332p+2f, 0x1.4cccccp+0f},    // 4.5499997, not 4.5500002
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at " << c.percent << "%");
        const StatsFinal s = Uniform(c.base, c.percent).ReturnFinalStats(1);
        EXPECT_TRUE(SameFloat(s.healthFinal, c.final));
        EXPECT_TRUE(SameFloat(s.damageFinal, c.final));
        EXPECT_TRUE(SameFloat(s.attackSpeedFinal, c.final));
        EXPECT_TRUE(SameFloat(s.movementSpeedFinal, c.final));
        EXPECT_TRUE(SameFloat(s.attackSpeedMultiplierFinal, c.multiplier));
        EXPECT_TRUE(SameFloat(s.movementSpeedMultiplierFinal, c.multiplier));
    }
}

TEST(ArmyInspector, EachStatUsesItsOwnPercentAndReachIsCopied) {
    ArmyInspector troop;
    troop.health = 200.0f;
    troop.damage = 10.0f;
    troop.attackSpeed = 2.0f;
    troop.movementSpeed = 4.0f;
    troop.hitDistance = 25.5f;
    troop.penetration = 3;
    // The percentages stand in the order health, damage, attack speed, movement speed, and all
    // differ so that a mix-up shows: 200 × 1.5 = 300, 10 × 0.8 = 8, 2 × 1.25 = 2.5, 4 × 1.1 = 4.4.
    troop.StatsValuesLvL = {StatsValues{}, StatsValues{}, StatsValues{150.0f, 80.0f, 125.0f, 110.0f, 0}};

    const StatsFinal s = troop.ReturnFinalStats(2);
    EXPECT_TRUE(SameFloat(s.healthFinal, 300.0f));
    EXPECT_TRUE(SameFloat(s.damageFinal, 8.0f));
    EXPECT_TRUE(SameFloat(s.attackSpeedFinal, 2.5f));
    EXPECT_TRUE(SameFloat(s.movementSpeedFinal, 4.4f));
    EXPECT_TRUE(SameFloat(s.attackSpeedMultiplierFinal, 1.25f));
    EXPECT_TRUE(SameFloat(s.movementSpeedMultiplierFinal, 1.1f));
    EXPECT_TRUE(SameFloat(s.hitDistance, 25.5f));
    EXPECT_EQ(s.penetration, 3);

    // A level without StatsValues (a damaged stored level) falls back to the base stats.
    for (int missing : {-1, 3}) {
        // The list has indices 0 to 2, so -1 and 3 lie just outside its two ends. The multiplier
        // has to read 1 there, not 0.
        const StatsFinal base = troop.ReturnFinalStats(missing);
        EXPECT_EQ(base.healthFinal, 200.0f);
        EXPECT_EQ(base.movementSpeedFinal, 4.0f);
        EXPECT_EQ(base.attackSpeedMultiplierFinal, 1.0f);
    }
}

TEST(ArmyInspector, StatLevelKeysAndStoredLevels) {
    PreferenceStore store;
    Roster roster;
    roster.BindPreferences(&store);
    // Stored before the Init calls below, so that the later checks can tell a kept level from one
    // reset to 0.
    store.SetInt("Knight", 1);

    for (ArmyInspector& troop : roster.Entries()) {
        // Bosses need their own Init call because their key has a "Boss" suffix. After either call
        // SaveColumn has to agree with StatLevelKey.
        if (IsBoss(troop.army)) {
            troop.InitTroopSaveStatsBoss();
        } else {
            troop.InitTroopSaveStats();
        }
        EXPECT_EQ(troop.SaveColumn(), StatLevelKey(troop.army));
    }
    // A missing key is created at 0; an existing one is kept.
    EXPECT_TRUE(store.HasKey("Archer"));
    // The -1 default keeps a missing key from passing as a stored 0. Levels are stored from 0 but
    // shown from 1, so 0 reads as "等级 1".
    EXPECT_EQ(store.GetInt("Archer", -1), 0);
    EXPECT_EQ(roster.Get(Army::Archer).ReturnLevelInfo(), "等级 1");
    EXPECT_EQ(roster.Get(Army::Knight).LoadStatsLvL(), 1);
    EXPECT_EQ(roster.Get(Army::Knight).ReturnLevelInfo(), "等级 2");
    // The suffix is added to the full enum name, which already ends in NEW; neither shorter form
    // may appear as a key.
    EXPECT_EQ(store.GetInt("SamuraiNEWBoss", -1), 0);
    EXPECT_FALSE(store.HasKey("SamuraiNEW"));
    EXPECT_FALSE(store.HasKey("SamuraiBoss"));

    // Giant, Guard and Hwacha fight at level 2 whatever is stored.
    for (Army fixed : {Army::Giant, Army::Guard, Army::Hwacha}) {
        // The store still holds 0, which shows that the fixed level is applied on reading and not
        // written by Init.
        EXPECT_EQ(store.GetInt(StatLevelKey(fixed), -1), 0);
        EXPECT_EQ(roster.Get(fixed).LoadStatsLvL(), 2);
        EXPECT_EQ(roster.Get(fixed).ReturnLevelInfo(), "等级 3");
    }

    ArmyInspector& samurai = roster.Get(Army::SamuraiNEW);
    samurai.SaveStatsLvL(1);
    EXPECT_EQ(store.GetInt("SamuraiNEWBoss"), 1);
    EXPECT_EQ(samurai.LoadStatsLvL(), 1);
    roster.Get(Army::Archer).SaveMaxStatsLvL();
    // The highest level is 2, the last of three counted from 0, and is shown as 3.
    EXPECT_EQ(store.GetInt("Archer"), 2);
    EXPECT_EQ(roster.Get(Army::Archer).ReturnLevelInfo(), "等级 3");
}

// Without an Init call the troop does not use its key even with a store bound: it reads 0 although
// "Archer" holds 2, and saving 1 leaves that 2 alone.
TEST(ArmyInspector, UnsetKeyOrNoStoreReadsLevelZeroAndStoresNothing) {
    PreferenceStore store;
    store.SetInt("Archer", 2);
    ArmyInspector tutorial;  // the tutorial scene never prepares the keys
    tutorial.army = Army::Archer;
    tutorial.SetPreferenceStore(&store);
    EXPECT_EQ(tutorial.LoadStatsLvL(), 0);
    EXPECT_EQ(tutorial.ReturnLevelInfo(), "等级 1");
    tutorial.SaveStatsLvL(1);
    EXPECT_EQ(store.GetInt("Archer"), 2);
    EXPECT_FALSE(store.HasKey(""));

    // Init sets the save column even with no store bound, and loading then gives 0.
    ArmyInspector unbound;
    unbound.army = Army::Man;
    unbound.InitTroopSaveStats();
    EXPECT_EQ(unbound.SaveColumn(), "Man");
    EXPECT_EQ(unbound.LoadStatsLvL(), 0);
}

// SetCounterValues adds its first argument to the count: 0 + 1 = 1 fills 1/4 = 0.25 of the bar,
// and 1 + 3 = 4 reaches counterMax, which turns the text into "Max" and stops further placement.
TEST(ArmyInspector, PlacementCounter) {
    ArmyInspector troop;
    troop.counterMax = 4;
    troop.SetCounterValues(1, true);
    EXPECT_EQ(troop.CounterText(), "1");
    EXPECT_EQ(troop.FillAmount(), 0.25f);
    EXPECT_TRUE(troop.CanAddMoreTroops());
    troop.SetCounterValues(3, true);
    EXPECT_EQ(troop.counterPlayer, 4);
    EXPECT_EQ(troop.CounterText(), "Max");
    EXPECT_EQ(troop.FillAmount(), 1.0f);
    EXPECT_FALSE(troop.CanAddMoreTroops());
    // Adding 0 leaves the count at 4 and changes only how it is displayed.
    troop.SetCounterValues(0, false);  // without the percent the bar is empty and the count shows
    EXPECT_EQ(troop.CounterText(), "4");
    EXPECT_EQ(troop.FillAmount(), 0.0f);
    troop.ResetCounterValues();
    EXPECT_EQ(troop.counterPlayer, 0);
    EXPECT_EQ(troop.CounterText(), "0");
    EXPECT_EQ(troop.FillAmount(), 0.0f);
    EXPECT_TRUE(troop.CanAddMoreTroops());
}

TEST(TroopInfoTexts, InformationPanelUsesTheStoredLevel) {
    PreferenceStore store;
    ArmyInspector archer;
    archer.army = Army::Archer;
    archer.name = "弓箭手";
    archer.health = 0.125f;
    archer.damage = 300.0f;
    archer.attackSpeed = 2.5f;
    archer.movementSpeed = 3.5f;
    archer.hitDistance = 2.555f;
    archer.penetration = 3;
    archer.StatsValuesLvL = {StatsValues{}, StatsValues{100.0f, 100.0f, 100.0f, 105.0f, 0}, StatsValues{}};
    archer.SetPreferenceStore(&store);
    // Init has to come before the save, which would otherwise not reach the troop's key and leave
    // the panel at level 1.
    archer.InitTroopSaveStats();
    archer.SaveStatsLvL(1);

    const TroopInfoTexts texts = MakeTroopInfoTexts(archer);
    EXPECT_EQ(texts.info, "弓箭手 - 等级 2");
    // 0.125 is exact in binary, so it is a true tie at two decimals, and the expected text takes
    // the lower side. Trailing zeros are dropped, as in "300" and "2.5".
    EXPECT_EQ(texts.health, "0.12");
    EXPECT_EQ(texts.damage, "300");
    EXPECT_EQ(texts.attackSpeed, "2.5");
    EXPECT_EQ(texts.movementSpeed, "3.67");  // 3.5 × 1.05f = 3.6749997
    EXPECT_EQ(texts.hitDistance, "2.555");   // never rounded
    EXPECT_EQ(texts.penetration, "3");
}

TEST(TroopInfoTexts, BossPanelIsSelectedByExactIdentifier) {
    PreferenceStore store;
    Roster roster;
    roster.BindPreferences(&store);
    ArmyInspector& samurai = roster.Get(Army::SamuraiNEW);
    samurai.name = "武士";
    samurai.health = 3000.0f;
    samurai.hitDistance = 3.0f;
    samurai.penetration = 2;
    // Only health is raised, so 3000 at 110% has to show as 3300. Indexing level 1 relies on a
    // fresh Roster already having that entry.
    samurai.StatsValuesLvL[1].healthPercent = 110.0f;
    samurai.InitTroopSaveStatsBoss();
    samurai.SaveStatsLvL(1);

    const auto texts = MakeTroopBossTexts(roster, "SamuraiNEW");
    ASSERT_TRUE(texts.has_value());
    // Unlike the ordinary panel, the boss text is the name alone, though level 1 is stored and
    // used for the health.
    EXPECT_EQ(texts->info, "武士");
    EXPECT_EQ(texts->health, "3300");
    EXPECT_EQ(texts->hitDistance, "3");
    EXPECT_EQ(texts->penetration, "2");
    // The refused ids are the roster's field name, a wrong first letter case, a troop that is no
    // boss, None and an empty id.
    for (const char* id : {"Samurai", "samuraiNEW", "Archer", "None", ""}) {
        EXPECT_FALSE(MakeTroopBossTexts(roster, id).has_value()) << id;
    }
}

}  // namespace
}  // namespace rf
