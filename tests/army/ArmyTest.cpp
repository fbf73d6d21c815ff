/*
 * Pins the troop enum's values, order and names, and the strings derived from them. One pass over
 * kAllArmies checks index, name, boss flag and fixed level together; the other tests cover values
 * outside the list, names that almost match, and the separate spellings used for roster fields and
 * stored levels.
 */
#include "core/Army.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(Army, ValuesAndNamesRoundTripInEnumOrder) {
    // 29 ordinary troops at indices 0 to 28, then 8 bosses with values 1000 to 1007, make 37.
    ASSERT_EQ(kAllArmies.size(), 37u);
    EXPECT_EQ(kAllArmies.front(), Army::Archer);
    EXPECT_EQ(static_cast<int32_t>(kAllArmies[28]), 29);  // Berseker
    EXPECT_EQ(kAllArmies[29], Army::Spartan);
    EXPECT_EQ(static_cast<int32_t>(Army::Spartan), 1000);
    EXPECT_EQ(static_cast<int32_t>(kAllArmies.back()), 1007);  // Wolf
    for (std::size_t i = 0; i < kAllArmies.size(); ++i) {
        const Army army = kAllArmies[i];
        if (i > 0) {
            // Strictly rising values also rule out duplicates.
            EXPECT_LT(static_cast<int32_t>(kAllArmies[i - 1]), static_cast<int32_t>(army));
        }
        EXPECT_EQ(ArmyIndex(army), int(i));
        EXPECT_EQ(ParseArmy(ArmyName(army)), army) << ArmyName(army);
        EXPECT_EQ(IsBoss(army), i >= 29) << ArmyName(army);
        EXPECT_EQ(IsFixedAtLevel2(army), army == Army::Giant || army == Army::Guard || army == Army::Hwacha);
    }
    EXPECT_EQ(ArmyName(Army::SamuraiNEW), "SamuraiNEW");
    EXPECT_EQ(ArmyName(Army::AK47), "AK47");
}

TEST(Army, NoneUnusedValuesAndNearMissNames) {
    EXPECT_EQ(ArmyName(Army::None), "None");
    EXPECT_EQ(ParseArmy("None"), Army::None);
    EXPECT_FALSE(IsTroop(Army::None));
    EXPECT_FALSE(IsBoss(Army::None));
    // 30 and 999 border the gap between the two groups, 1008 is one past the last boss, and -1 is
    // negative.
    for (int32_t unused : {30, 999, 1008, -1}) {
        const Army army = static_cast<Army>(unused);
        EXPECT_FALSE(IsTroop(army)) << unused;
        EXPECT_FALSE(IsBoss(army)) << unused;
        EXPECT_EQ(ArmyName(army), "") << unused;
        EXPECT_EQ(ArmyIndex(army), -1) << unused;
    }
    // Parsing is exact: case counts, a trailing space is not trimmed, and the roster spellings
    // "Samurai" and "FireDragon" are not enum names.
    for (const char* name : {"archer", "ARCHER", "Samurai", "FireDragon", "Archer ", ""}) {
        EXPECT_FALSE(ParseArmy(name).has_value()) << '"' << name << '"';
    }
}

TEST(Army, RosterFieldNamesAndStatLevelKeys) {
    // Roster fields drop the NEW ending, while level keys keep it and add "Boss": SamuraiNEW gives
    // "Samurai" here and "SamuraiNEWBoss" below.
    EXPECT_EQ(RosterFieldName(Army::SamuraiNEW), "Samurai");
    EXPECT_EQ(RosterFieldName(Army::FireDragonNEW), "FireDragon");
    EXPECT_EQ(RosterFieldName(Army::Spartan), "Spartan");
    EXPECT_EQ(RosterFieldName(Army::Berseker), "Berseker");
    EXPECT_EQ(RosterFieldName(Army::None), "");

    EXPECT_EQ(StatLevelKey(Army::Archer), "Archer");
    EXPECT_EQ(StatLevelKey(Army::Giant), "Giant");
    EXPECT_EQ(StatLevelKey(Army::SamuraiNEW), "SamuraiNEWBoss");
    EXPECT_EQ(StatLevelKey(Army::FireDragonNEW), "FireDragonNEWBoss");
    EXPECT_EQ(StatLevelKey(Army::Wolf), "WolfBoss");
    EXPECT_EQ(StatLevelKey(Army::None), "");
}

}  // namespace
}  // namespace rf
