/*
 * Tests buying troop upgrades with gems: the rule at each stored level, the writes to disk, and
 * the texts of the panel. UpgradePanel::UpgradeStats works on an ArmyInspector, whose level is
 * kept in the store, and on the GameModel that pays. The fixture binds the roster to the same
 * store the world uses, so level and gems end up in one file.
 */
#include <gtest/gtest.h>

#include "army/ArmyInspector.h"
#include "army/Roster.h"
#include "platform/PreferenceStore.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/ProgressFixture.h"
#include "progress/UpgradePanel.h"

using namespace rf;

namespace {
// An Archer-like entry: health 100, levels at 100 %, 110 % and 125 % health, prices 200 and 300.
struct UpgradeFixture {
    test::ProgressWorld pw;
    Roster roster;
    // Members are initialised in the order they are declared, so archer must follow roster, and
    // gems must follow pw.
    ArmyInspector& archer = roster.Get(Army::Archer);
    GameModel& gems = GetGameModel(*pw.world);

    UpgradeFixture() {
        // The roster gets a raw pointer to the current store. pw.Reopen() destroys that store and
        // the world behind gems, so a test should read only pw.store after it.
        roster.BindPreferences(pw.store.get());
        archer.name = "弓箭手";
        archer.health = 100.0f;
        archer.damage = 18.0f;
        archer.attackSpeed = 0.8f;
        archer.movementSpeed = 3.5f;
        // The first three columns are percentages of base health, damage and attack speed; the
        // last is the price of leaving that level, with 0 on the highest.
        archer.StatsValuesLvL = {{100, 100, 100, 100, 200}, {110, 120, 110, 105, 300}, {125, 140, 125, 110, 0}};
        archer.InitTroopSaveStats();
        roster.Get(Army::Hwacha).InitTroopSaveStats();
    }
};
}  // namespace

TEST(Upgrades, TheRuleAtEachLevel) {
    struct Case {
        int stored;
        int gems;
        bool done;
        int levelAfter;
        int gemsAfter;
    } cases[] = {
        {0, 150, false, 0, 150},  // one short of nothing: refused
        {0, 199, false, 0, 199},
        {0, 200, true, 1, 0},     // exact gems
        {1, 1000, true, 2, 700},
        {2, 5000, false, 2, 5000},  // the highest level always refuses
        {7, 5000, false, 7, 5000},  // a damaged level counts as the highest, and stays stored
        {-3, 200, true, 1, 0},      // a negative one counts as 0
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps levels and gems from carrying over.
        UpgradeFixture fx;
        fx.pw.store->SetInt("Archer", c.stored);
        fx.gems.SetConsumables(c.gems);
        EXPECT_EQ(UpgradePanel::UpgradeStats(fx.archer, fx.gems), c.done) << c.stored << " " << c.gems;
        EXPECT_EQ(fx.pw.store->GetInt("Archer"), c.levelAfter) << c.stored;
        EXPECT_EQ(fx.gems.Consumables(), c.gemsAfter) << c.stored;
    }
}

TEST(Upgrades, BothWritesReachTheDiskWithTheGemFlush) {
    UpgradeFixture fx;
    fx.gems.SetConsumables(250);
    ASSERT_TRUE(UpgradePanel::UpgradeStats(fx.archer, fx.gems));
    fx.pw.Reopen();
    EXPECT_EQ(fx.pw.store->GetInt("Archer"), 1);
    EXPECT_EQ(fx.pw.store->GetInt("Consumables"), 50);
}

TEST(Upgrades, PanelTextsShowTheNextStepOrTheMaximum) {
    UpgradeFixture fx;
    UpgradePanel panel;
    panel.InitUpgradePanelValues(fx.archer);
    EXPECT_EQ(panel.texts.troopName, "弓箭手");
    EXPECT_EQ(panel.texts.troopLevel, "等级 1");
    EXPECT_EQ(panel.texts.health, "100 + 10");
    // 120 % of 18 is 21.6, so the step shown is 3.6. Levels are stored from 0 but shown from 1.
    EXPECT_EQ(panel.texts.damage, "18 + 3.6");
    EXPECT_EQ(panel.texts.priceUpgrade, "200");

    fx.gems.SetConsumables(200);
    EXPECT_TRUE(panel.OnUpgradeClick(fx.gems, nullptr));
    EXPECT_EQ(panel.texts.troopLevel, "等级 2");
    EXPECT_EQ(panel.texts.health, "110 + 15");
    EXPECT_EQ(panel.texts.priceUpgrade, "300");

    fx.pw.store->SetInt("Archer", 2);
    // The level was written straight to the store, so the texts must be refreshed by hand;
    // OnUpgradeClick did that itself.
    panel.SetUpgradeStatsTexts();
    EXPECT_EQ(panel.texts.health, "125 (最大)");
    // 125 % of 0.8 is 1.
    EXPECT_EQ(panel.texts.attackSpeed, "1 (最大)");
    EXPECT_EQ(panel.texts.priceUpgrade, "最大");

    // Hwacha always counts as level 2, whatever is stored.
    ArmyInspector& hwacha = fx.roster.Get(Army::Hwacha);
    // More than enough gems, so the refusal can only come from the level.
    fx.gems.SetConsumables(100000);
    EXPECT_FALSE(UpgradePanel::UpgradeStats(hwacha, fx.gems));
    EXPECT_EQ(UpgradePanel::MakeUpgradeStatsTexts(hwacha).priceUpgrade, "最大");
}
