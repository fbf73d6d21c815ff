// The game's own levels against the content rules: when each troop type may enter a red army,
// red stat levels by campaign level, bosses in boss levels only and in every boss level, every
// troop type somewhere, and a curve that never falls.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "army/LevelsFile.h"
#include "army/Roster.h"

using namespace rf;

namespace {

// The first campaign level (1-based) whose red army may hold the type.
int EntryLevel(Army a) {
    // Boss types have no entry because the test checks them by the boss-level rule instead.
    static const std::map<Army, int> entry{
        {Army::Man, 1},        {Army::Archer, 1},     {Army::SpearMan, 1},    {Army::ShieldMan, 4},   {Army::AxeMan, 4},
        {Army::Crossbow, 4},   {Army::Gladiator, 7},  {Army::Pirate, 7},      {Army::Musketeer, 7},   {Army::Knight, 10},
        {Army::Camel, 10},     {Army::CannonMan, 13}, {Army::CatapultMan, 13}, {Army::Ballista, 13},  {Army::Guard, 13},
        {Army::Chariot, 16},   {Army::Ninja, 16},     {Army::Berseker, 16},   {Army::Mage, 16},       {Army::BearRider, 19},
        {Army::Hwacha, 19},    {Army::OrganGun, 19},  {Army::AK47, 19},       {Army::M16, 19},        {Army::WarElephant, 22},
        {Army::Giant, 22},     {Army::Kamikaze, 22},  {Army::MageTower, 22},   {Army::TrebuchetMan, 22}};
    auto it = entry.find(a);
    // An unlisted type gets a level far beyond the campaign, so a regular troop added without an
    // entry here fails the test as soon as a campaign level uses it.
    return it == entry.end() ? 1000 : it->second;
}

}  // namespace

TEST(LevelsContent, TheCampaignFollowsTheContentRules) {
    // If the roster file fails to load, the value sums use the prices of a default Roster instead.
    const Roster prices = [] {
        auto loaded = Roster::Load(Roster::DefaultFile());
        return loaded.ok() ? *loaded.roster : Roster();
    }();
    LevelsLoadResult r = LoadLevels(DefaultLevelsFile(), nullptr);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& campaign = r.levels.campaign;
    std::vector<int64_t> value;
    for (size_t i = 0; i < campaign.size(); ++i) {
        // The content rules count levels from 1, the vector from 0.
        const int number = static_cast<int>(i) + 1;
        int64_t v = 0;
        for (const LevelsArmyValues& u : campaign[i].levelSetUp.ArmySetUp) {
            v += prices.Get(u.armyValue).price;
            if (IsBoss(u.armyValue)) {
                EXPECT_TRUE(campaign[i].isBossLevel) << "level " << number << ": a boss outside a boss level";
            } else {
                EXPECT_GE(number, EntryLevel(u.armyValue)) << "level " << number << ": " << ArmyName(u.armyValue) << " too early";
            }
            // Highest stat level allowed: 0 in levels 1-10, 1 in levels 11-20, and 2 from level 21
            // on.
            EXPECT_LE(u.statsLvL, number >= 21 ? 2 : number >= 11 ? 1 : 0) << "level " << number;
        }
        value.push_back(v);
    }
    // Each level is compared with the one two places later, so a single peak may be followed by a
    // dip: level 10 may exceed level 11, but level 9 may not. Writing i + 2 < size() avoids the
    // unsigned wrap that size() - 2 would cause on a very short list.
    for (size_t i = 0; i + 2 < campaign.size(); ++i) {
        EXPECT_LE(value[i], value[i + 2]) << "the red army's value falls after level " << i + 1;
        EXPECT_LE(campaign[i].availableGold, campaign[i + 2].availableGold) << "the gold budget falls after level " << i + 1;
    }
    std::set<Army> seen;
    // Besides answering, this records each troop in seen. It must therefore walk the whole army
    // without returning at the first boss, and both loops below must run before the final check
    // that every type appears.
    auto hasBoss = [&seen](const LevelValues& l) {
        bool boss = false;
        for (const LevelsArmyValues& u : l.levelSetUp.ArmySetUp) {
            seen.insert(u.armyValue);
            boss = boss || IsBoss(u.armyValue);
        }
        return boss;
    };
    ASSERT_GE(campaign.size(), 30u);
    ASSERT_GE(r.levels.epic.size(), 10u);
    for (size_t i = 0; i < campaign.size(); ++i) {
        // Levels 10, 20, 30 and so on are the boss levels. The flag and the actual army are
        // checked separately, since either could be wrong alone.
        const bool bossLevel = (i + 1) % 10 == 0;
        EXPECT_EQ(campaign[i].isBossLevel, bossLevel) << "level " << i + 1;
        EXPECT_EQ(hasBoss(campaign[i]), bossLevel) << "level " << i + 1;
    }
    for (size_t i = 0; i < r.levels.epic.size(); ++i) {
        EXPECT_TRUE(r.levels.epic[i].isBossLevel) << "epic level " << i + 1;
        EXPECT_TRUE(hasBoss(r.levels.epic[i])) << "epic level " << i + 1;
    }
    // Every troop type fights somewhere.
    for (const Army a : kAllArmies) EXPECT_EQ(seen.count(a), 1u) << ArmyName(a);
}
