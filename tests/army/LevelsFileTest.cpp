/*
 * Feeds level files to the parser as text and checks the loaded fields or the exact start of the
 * error. One valid campaign level and one valid epic level serve as the base, and File() joins
 * them into a whole document after swapping a piece of either. Most broken cases are thus one edit
 * away from a file that loads, which ties each error to its cause. The last test reads the game's
 * own file from disk, plus a path that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "army/LevelsFile.h"

using namespace rf;

namespace {

// Every red unit gets a 2 x 2 footprint around its spot.
Bounds Box(Army, float x, float z) { return {{x, 1.0f, z}, {1.0f, 1.0f, 1.0f}}; }

// Has to stay valid by itself, or the edited cases would report the wrong error. As an ordinary
// level it needs a bossReward of 0; turning only isBossLevel on makes that same 0 the error.
const char* kCampaign = R"({"availableGold": 300, "availableArmy": 10, "design": "Forest", "isBossLevel": false,
  "bossReward": 0, "epic_Reward_First_Time": 0, "epic_Reward": 0, "red": [{"troop": "Man", "x": 10, "z": 0, "level": 0}]})";
// An epic level follows the opposite reward rule: it is a boss level, yet its bossReward is 0 and
// its epic_Reward must be above 0.
const char* kEpic = R"({"availableGold": 900, "availableArmy": 20, "design": "Epic", "isBossLevel": true,
  "bossReward": 0, "epic_Reward_First_Time": 300, "epic_Reward": 100, "red": [{"troop": "Wolf", "x": 12, "z": -3, "level": 2}]})";

// A file of one campaign and one epic level, with `replace` applied to the campaign level's text.
std::string File(const std::string& from = "", const std::string& to = "", const std::string& epicFrom = "", const std::string& epicTo = "") {
    std::string campaign = kCampaign, epic = kEpic;
    // Only the first match is replaced, and the searched text must occur: a failed find gives
    // npos, and replace then throws std::out_of_range. An empty search text leaves the level
    // unchanged.
    if (!from.empty()) campaign.replace(campaign.find(from), from.size(), to);
    if (!epicFrom.empty()) epic.replace(epic.find(epicFrom), epicFrom.size(), epicTo);
    // An unlock index of 1 with one campaign level is the highest value accepted; the broken case
    // with 2 is refused as beyond the campaign.
    return R"({"about": "test", "unlockEpicLevelsIndex": 1, "campaign": [)" + campaign + R"(], "epic": [)" + epic + "]}";
}

}  // namespace

TEST(LevelsFile, AGoodFileLoadsEveryField) {
    LevelsLoadResult r = ParseLevels(File(), "levels.json", Box);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.levels.campaign.size(), 1u);
    // The epic level is the one inspected because its values differ from plain defaults: a
    // non-zero first-time reward, a negative z and stat level 2.
    const LevelValues& e = r.levels.epic.at(0);
    EXPECT_EQ(e.availableGold, 900);
    EXPECT_EQ(e.design, LevelDesign::Epic);
    EXPECT_EQ(e.epic_Reward_First_Time, 300);
    ASSERT_EQ(e.levelSetUp.ArmySetUp.size(), 1u);
    EXPECT_EQ(e.levelSetUp.ArmySetUp[0].armyValue, Army::Wolf);
    EXPECT_EQ(e.levelSetUp.ArmySetUp[0].position.z, -3.0f);
    EXPECT_EQ(e.levelSetUp.ArmySetUp[0].statsLvL, 2);
}

TEST(LevelsFile, BrokenFilesAreRefusedNamingFilePositionAndField) {
    // Replaces the opening of the red list, so the inserted Man becomes red[0] and the original
    // one red[1]. Both stand at x = 10, z = 0, hence an overlap reported on red[1]. The check
    // after the loop puts the inserted one at x = 12 instead: its box spans 11 to 13 and the other
    // 9 to 11, so they share only an edge.
    const std::string two = R"("red": [{"troop": "Man", "x": 10, "z": 0, "level": 0}, )";
    // Each error is the beginning of the expected message, so a case may stop at the field path,
    // or before the JSON library's own wording.
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"unlockEpicLevelsIndex": 0, "campaign": [], "epic": [)" + std::string(kEpic) + "]}", "levels.json: campaign: the list is empty"},
        {File("\"availableGold\": 300", "\"availableGold\": 0"), "levels.json: campaign[0].availableGold: the gold budget must be above 0"},
        {File("\"availableArmy\": 10", "\"availableArmy\": -1"), "levels.json: campaign[0].availableArmy: the troop allowance must be above 0"},
        {File("", "", "\"isBossLevel\": true", "\"isBossLevel\": false"), "levels.json: epic[0].isBossLevel: every epic level is a boss level"},
        {File("\"isBossLevel\": false", "\"isBossLevel\": true"), "levels.json: campaign[0].bossReward: must be above 0 here"},
        {File("\"bossReward\": 0", "\"bossReward\": 5"), "levels.json: campaign[0].bossReward: must be 0 here"},
        {File("", "", "\"epic_Reward\": 100", "\"epic_Reward\": 0"), "levels.json: epic[0].epic_Reward: must be above 0 here"},
        {File("", "", "\"bossReward\": 0", "\"bossReward\": 50"), "levels.json: epic[0].bossReward: must be 0 here"},
        {File("\"Man\"", "\"Knigt\""), "levels.json: campaign[0].red[0].troop: unknown troop \"Knigt\""},
        {File("\"Man\"", "\"None\""), "levels.json: campaign[0].red[0].troop: unknown troop \"None\""},
        {File("\"level\": 0", "\"level\": 3"), "levels.json: campaign[0].red[0].level: level 3 is outside 0-2"},
        {File("\"x\": 10", "\"x\": 10.5"), "levels.json: campaign[0].red[0].x: red units stand at whole-number x 0-69"},
        {File("\"x\": 10", "\"x\": -1"), "levels.json: campaign[0].red[0].x"},
        {File("\"x\": 10", "\"x\": 70"), "levels.json: campaign[0].red[0].x"},
        {File("\"z\": 0", "\"z\": 50"), "levels.json: campaign[0].red[0].z: red units stand at whole-number z with |z| <= 49"},
        {File("\"red\": [", two), "levels.json: campaign[0].red[1]: overlaps campaign[0].red[0] (Man)"},
        {File("\"red\": [{\"troop\": \"Man\", \"x\": 10, \"z\": 0, \"level\": 0}]", "\"red\": []"), "levels.json: campaign[0].red: the list is empty"},
        {File("\"design\": \"Forest\"", "\"design\": \"None\""), "levels.json: campaign[0].design: unknown design \"None\""},
        {File("\"design\": \"Forest\", ", ""), "levels.json: campaign[0].design: missing field"},
        {File("\"bossReward\": 0", "\"bossReward\": 0, \"music\": 1"), "levels.json: campaign[0].music: unknown field"},
        {File("\"availableGold\": 300", "\"availableGold\": \"300\""), "levels.json: campaign[0].availableGold: expected a whole number"},
        {R"({"unlockEpicLevelsIndex": 2, "campaign": [)" + std::string(kCampaign) + R"(], "epic": [)" + kEpic + "]}",
         "levels.json: unlockEpicLevelsIndex: 2 is beyond the campaign of 1 levels"},
        {"{\"campaign\": [", "levels.json: not valid JSON: parse error"},
        // Control characters in a key or a name stay escaped, so the error is one printable line.
        {R"({"camp\u007faign\n": 1})", R"(levels.json: camp\x7faign\n: unknown field)"},
        {File(R"("troop": "Man")", R"("troop": "M\u001ban")"), R"(levels.json: campaign[0].red[0].troop: unknown troop "M\x1ban")"},
    };
    for (const Case& c : cases) {
        LevelsLoadResult r = ParseLevels(c.text, "levels.json", Box);
        EXPECT_FALSE(r.ok()) << c.error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
        // A message must fit on one line even when the file's text holds a newline, as the case
        // with the escaped key does.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    // Spots next to each other whose boxes only touch are fine.
    EXPECT_TRUE(ParseLevels(File("\"red\": [", R"("red": [{"troop": "Man", "x": 12, "z": 0, "level": 0}, )"), "levels.json", Box).ok());
}

TEST(LevelsFile, TheGamesOwnFileLoads) {
    // Box gives every type the same 2 x 2 footprint, so spacing in the real file is checked
    // against that size and not against each troop's own box.
    LevelsLoadResult r = LoadLevels(DefaultLevelsFile(), Box);
    EXPECT_TRUE(r.ok()) << r.error;
    // With no text to parse, the error names only the path and has no field position.
    EXPECT_EQ(LoadLevels("/nonexistent/levels.json", Box).error, "/nonexistent/levels.json: cannot read the file");
}
