/*
 * Checks both directions of the roster's JSON: a document read into a Roster, and a Roster written
 * out as text. The loading tests start from a small valid document built in memory, alter it, and
 * pass it on as text, so parsing and validation run together as they would on a file's contents. A
 * load yields either a roster or an error string led by the file label, so ok() is asserted before
 * the roster is dereferenced. The last two tests load the game's own data file instead, holding it
 * to pricing, naming and reach rules and then comparing the written JSON with the stats computed
 * from the same roster.
 */
#include "army/Roster.h"
#include "army/RosterJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace rf {
namespace {

using nlohmann::json;

// A complete, valid roster document with plain values, in Army order.
json ValidRoster() {
    json troops = json::array();
    // The position in kAllArmies becomes the index in "troops". The expected messages below pair
    // indices with names, such as troops[3] with Knight, so reordering the armies changes those
    // texts.
    for (Army army : kAllArmies) {
        json levels = json::array();
        for (int level = 0; level < 3; ++level) {
            levels.push_back({{"healthPercent", 100 + 20 * level},
                              {"damagePercent", 100 + 10 * level},
                              {"attackSpeedPercent", 100},
                              {"movementSpeedPercent", 100 + 5 * level},
                              {"price", level == 2 ? 0 : 100}});
        }
        troops.push_back({{"troop", ArmyName(army)},
                          {"category", IsBoss(army) ? "epic" : "melee"},
                          {"name", "兵" + std::string(ArmyName(army))},
                          {"price", 10},
                          {"counterMax", 20},
                          {"health", 100},
                          {"damage", 10.5},
                          {"attackSpeed", 1},
                          {"movementSpeed", 4},
                          {"hitDistance", 2},
                          {"penetration", 1},
                          {"levels", levels}});
    }
    return {{"about", "test roster"}, {"troops", troops}};
}

// The path is only a label here: Parse gets the text itself and puts the label at the front of its
// errors.
RosterLoadResult ParseDoc(const json& doc) { return Roster::Parse(doc.dump(), "data/roster.json"); }

TEST(RosterLoad, ValidDocumentFillsEveryEntry) {
    json doc = ValidRoster();
    // Puts Wolf first and Archer last, so the loop below passes only if Parse files entries by
    // troop and not by their position in the document.
    std::swap(doc["troops"][0], doc["troops"][36]);  // any order is accepted
    const RosterLoadResult loaded = ParseDoc(doc);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Roster& roster = *loaded.roster;
    for (std::size_t i = 0; i < kTroopCount; ++i) EXPECT_EQ(roster.Entries()[i].army, kAllArmies[i]);
    const ArmyInspector& wolf = roster.Get(Army::Wolf);
    EXPECT_EQ(wolf.name, "兵Wolf");
    EXPECT_EQ(wolf.damage, 10.5f);
    ASSERT_EQ(wolf.StatsValuesLvL.size(), 3u);
    // Level 2 of the generated document: health 100 + 20 * 2 = 140, damage 100 + 10 * 2 = 120,
    // attack speed 100, movement speed 100 + 5 * 2 = 110, price 0. These stay percentages; they
    // are not yet applied to the base values.
    EXPECT_EQ(wolf.StatsValuesLvL[2], (StatsValues{140.0f, 120.0f, 100.0f, 110.0f, 0}));
    EXPECT_EQ(roster.CategoryOf(Army::Wolf), TroopCategory::Epic);
    EXPECT_EQ(roster.Find(Army::None), nullptr);
    // FindBoss returns a pointer to the very entry Get refers to. The whole name has to match: the
    // shorter "FireDragon" finds nothing.
    EXPECT_EQ(roster.FindBoss("FireDragonNEW"), &roster.Get(Army::FireDragonNEW));
    EXPECT_EQ(roster.FindBoss("FireDragon"), nullptr);
}

TEST(RosterLoad, RefusesBadDocumentsWithFileTroopAndField) {
    // One row per rule: damage breaks a valid document in place, message is the complete error
    // expected, and what labels the row when it fails.
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* message;
    };
    // Some rows sit right at a limit. A price of 3000000000 is whole but above 2147483647, the
    // largest int32_t. A health of 1e39 does not fit a float at all, while 3e38 does and still
    // fits at level 0 (100 percent); at level 1, 120 percent gives 3.6e38, above the float maximum
    // of about 3.4e38, so the error names levels[1]. The duplicate Knight also leaves another
    // troop without an entry, yet the duplicate is what gets reported. Control characters in a key
    // come back escaped, which keeps the message on one line.
    const Case cases[] = {
        {"level field of the wrong kind", [](json& d) { d["troops"][3]["levels"][1]["healthPercent"] = "lots"; },
         "data/roster.json: troops[3] (Knight): levels[1].healthPercent: expected a number"},
        {"missing field", [](json& d) { d["troops"][3].erase("health"); },
         "data/roster.json: troops[3] (Knight): health: missing"},
        {"missing level field", [](json& d) { d["troops"][0]["levels"][2].erase("price"); },
         "data/roster.json: troops[0] (Archer): levels[2].price: missing"},
        {"unknown field", [](json& d) { d["troops"][0]["helth"] = 5; },
         "data/roster.json: troops[0] (Archer): helth: unknown field"},
        {"unknown top-level field", [](json& d) { d["troop"] = json::array(); },
         "data/roster.json: troop: unknown field"},
        {"control characters in a key", [](json& d) { d["troops"][0]["he\nal\x7fth"] = 5; },
         "data/roster.json: troops[0] (Archer): he\\nal\\x7fth: unknown field"},
        {"unknown troop", [](json& d) { d["troops"][3]["troop"] = "Knigt"; },
         "data/roster.json: troops[3]: troop: \"Knigt\" is not a troop type"},
        {"None is no troop", [](json& d) { d["troops"][3]["troop"] = "None"; },
         "data/roster.json: troops[3]: troop: \"None\" is not a troop type"},
        {"duplicate troop", [](json& d) { d["troops"][4]["troop"] = "Knight"; },
         "data/roster.json: troops[4] (Knight): troop: Knight is already troops[3]"},
        {"missing troops", [](json& d) { d["troops"].erase(36); d["troops"].erase(35); },
         "data/roster.json: troops: no entry for Guardian, Wolf"},
        {"two levels", [](json& d) { d["troops"][30]["levels"].erase(2); },
         "data/roster.json: troops[30] (Sentinel): levels: expected 3 levels, found 2"},
        {"four levels", [](json& d) { d["troops"][1]["levels"].push_back(d["troops"][1]["levels"][0]); },
         "data/roster.json: troops[1] (CannonMan): levels: expected 3 levels, found 4"},
        {"fractional price", [](json& d) { d["troops"][5]["price"] = 2.5; },
         "data/roster.json: troops[5] (CatapultMan): price: expected a whole number"},
        {"empty counter", [](json& d) { d["troops"][5]["counterMax"] = 0; },
         "data/roster.json: troops[5] (CatapultMan): counterMax: expected a whole number of at least 1"},
        {"price beyond 32 bits", [](json& d) { d["troops"][5]["price"] = 3000000000u; },
         "data/roster.json: troops[5] (CatapultMan): price: expected a whole number within 32 bits"},
        {"health beyond float", [](json& d) { d["troops"][2]["health"] = 1e39; },
         "data/roster.json: troops[2] (Gladiator): health: expected a number within float range"},
        {"final stats overflow", [](json& d) { d["troops"][2]["health"] = 3e38; },
         "data/roster.json: troops[2] (Gladiator): levels[1]: the final stats are beyond float range"},
        {"negative damage", [](json& d) { d["troops"][2]["damage"] = -1; },
         "data/roster.json: troops[2] (Gladiator): damage: expected a number of at least 0"},
        {"unknown category", [](json& d) { d["troops"][2]["category"] = "siege"; },
         "data/roster.json: troops[2] (Gladiator): category: \"siege\" is not one of melee, ranged, cavalry, "
         "heavy, special, epic"},
        {"level not an object", [](json& d) { d["troops"][2]["levels"][0] = 100; },
         "data/roster.json: troops[2] (Gladiator): levels[0]: expected an object"},
        {"troops not a list", [](json& d) { d["troops"] = json::object(); },
         "data/roster.json: troops: expected an array"},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so one row's damage cannot reach the next.
        json doc = ValidRoster();
        c.damage(doc);
        const RosterLoadResult loaded = ParseDoc(doc);
        EXPECT_FALSE(loaded.ok()) << c.what;
        EXPECT_EQ(loaded.error, c.message) << c.what;
    }
}

TEST(RosterLoad, RefusesBrokenTextAndUnreadableFiles) {
    const RosterLoadResult syntax = Roster::Parse("{\n  \"troops\": [\n    {\"troop\": \"Archer\",}\n", "r.json");
    EXPECT_FALSE(syntax.ok());
    // rfind with position 0 matches only at the start, so this tests a prefix: the line number is
    // fixed, the column and the parser's own wording are left open. The stray comma after "Archer"
    // is on the third line of the text.
    EXPECT_EQ(syntax.error.rfind("r.json: not valid JSON: parse error at line 3, column ", 0), 0u) << syntax.error;

    // A key given twice would otherwise silently keep the last value.
    std::string text = ValidRoster().dump();
    // A json object cannot hold a key twice, so the duplicate is spliced into the dumped text.
    // Keys are dumped in alphabetical order, which makes attackSpeed the first key of a troop; the
    // quote and colon in the pattern keep it from matching attackSpeedPercent in the levels. The
    // first hit is therefore troops[0].
    const std::size_t first = text.find("{\"attackSpeed\":");
    ASSERT_NE(first, std::string::npos);
    text.insert(first + 1, "\"attackSpeed\":9,");
    EXPECT_EQ(Roster::Parse(text, "r.json").error, "r.json: troops[0].attackSpeed: given twice");

    EXPECT_EQ(Roster::Parse("[]", "r.json").error, "r.json: expected an object at the top level");

    const RosterLoadResult missing = Roster::Load("/nonexistent/roster.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, "/nonexistent/roster.json: cannot read (No such file or directory)");
}

TEST(RosterData, GameRosterLoadsAndFollowsItsDesign) {
    const RosterLoadResult loaded = Roster::Load(Roster::DefaultFile());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Roster& roster = *loaded.roster;
    EXPECT_EQ(roster.Get(Army::Archer).name, "弓箭手");

    std::set<std::string> names;
    // Both start at the far end of their range, so the first troop of each kind replaces them. The
    // strict comparison after the loop then means that even the dearest regular troop costs less
    // than the cheapest boss.
    int32_t dearestRegular = 0;
    int32_t cheapestBoss = INT32_MAX;
    for (const ArmyInspector& troop : roster.Entries()) {
        names.insert(troop.name);
        EXPECT_EQ(troop.StatsValuesLvL.back().price, 0) << ArmyName(troop.army);
        if (IsBoss(troop.army)) {
            cheapestBoss = std::min(cheapestBoss, troop.price);
            EXPECT_EQ(roster.CategoryOf(troop.army), TroopCategory::Epic);
        } else {
            dearestRegular = std::max(dearestRegular, troop.price);
            // Man is left out because its price cannot be greater than itself.
            if (troop.army != Army::Man) {
                EXPECT_GT(troop.price, roster.Get(Army::Man).price) << ArmyName(troop.army) << " must cost more than Man";
            }
        }
    }
    EXPECT_EQ(names.size(), kTroopCount) << "display names must be distinct";
    EXPECT_LT(dearestRegular, cheapestBoss);
    EXPECT_GT(roster.Get(Army::Archer).hitDistance, 5.0f * roster.Get(Army::Man).hitDistance);
}

TEST(RosterJson, FloatsAreShortestAndReadBackExactly) {
    EXPECT_EQ(JsonFloat(300.0f), "300");
    EXPECT_EQ(JsonFloat(0.8f), "0.8");
    // This is the float just below 105. Six significant digits would print 105 and read back as a
    // different value; eight are needed to tell the two apart.
    EXPECT_EQ(JsonFloat(0x1.a3fffep+6f), "104.99999");
    // JSON has no notation for infinity.
    EXPECT_EQ(JsonFloat(INFINITY), "null");
    EXPECT_TRUE(json::accept(JsonFloat(1e6f)));  // "1e+06" is still a JSON number

    const RosterLoadResult loaded = Roster::Load(Roster::DefaultFile());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Roster& roster = *loaded.roster;
    const std::string text = RosterJsonText(roster);
    EXPECT_EQ(text.find('\n'), std::string::npos);  // one line, like every other runner command
    // With exceptions turned off, malformed text gives a discarded value, which fails the is_array
    // check below and prints the start of the text instead of throwing.
    const json doc = json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_array()) << text.substr(0, 200);
    ASSERT_EQ(doc.size(), kTroopCount);

    // Compares bit patterns after narrowing to float, so a lost last digit or a changed sign of
    // zero counts as a difference. The is_number test comes first because get<double>() throws on
    // null, which is how JsonFloat writes infinity.
    auto same = [](const json& number, float expected) {
        return number.is_number() && std::bit_cast<uint32_t>(float(number.get<double>())) ==
                                         std::bit_cast<uint32_t>(expected);
    };
    for (std::size_t i = 0; i < kTroopCount; ++i) {
        const ArmyInspector& troop = roster.Entries()[i];
        const json& entry = doc[i];
        SCOPED_TRACE(ArmyName(troop.army));
        EXPECT_EQ(entry["troop"], ArmyName(troop.army));
        EXPECT_EQ(entry["value"], static_cast<int32_t>(troop.army));
        EXPECT_EQ(entry["name"], troop.name);
        EXPECT_EQ(entry["price"], troop.price);
        // Has to stop the test on a mismatch: indexing a const json array past its end is
        // undefined.
        ASSERT_EQ(entry["levels"].size(), 3u);
        for (int level = 0; level < 3; ++level) {
            // The output carries the final stats of each level, not the base values and
            // percentages of the input document, so ReturnFinalStats supplies the expected
            // numbers.
            const StatsFinal s = troop.ReturnFinalStats(level);
            const json& l = entry["levels"][std::size_t(level)];
            EXPECT_EQ(l["level"], level);
            EXPECT_TRUE(same(l["health"], s.healthFinal));
            EXPECT_TRUE(same(l["damage"], s.damageFinal));
            EXPECT_TRUE(same(l["attackSpeed"], s.attackSpeedFinal));
            EXPECT_TRUE(same(l["movementSpeed"], s.movementSpeedFinal));
            EXPECT_TRUE(same(l["hitDistance"], s.hitDistance));
            EXPECT_EQ(l["penetration"], s.penetration);
            EXPECT_TRUE(same(l["attackSpeedMultiplier"], s.attackSpeedMultiplierFinal));
            EXPECT_TRUE(same(l["movementSpeedMultiplier"], s.movementSpeedMultiplierFinal));
        }
    }
}

}  // namespace
}  // namespace rf
