// data/tutorial.json: the shipped file loads, and a broken one is refused in one line naming the
// file and the field.
#include <gtest/gtest.h>

#include <string>

#include "army/GameContent.h"
#include "tutorial/TutorialFile.h"

namespace rf {
namespace {

// The valid text from which the broken cases are cut. With() searches for exact pieces of it, so a
// change in spacing or key order here must be repeated in the cases.
const char* kGood = R"({"seed": 3, "tutorialArmyNumber": 4,
  "level": {"availableGold": 100, "availableArmy": 4, "design": "Forest", "isBossLevel": false, "bossReward": 0,
            "epic_Reward_First_Time": 0, "epic_Reward": 0, "red": [{"troop": "Man", "x": 10, "z": 0, "level": 0}]},
  "texts": {"joystick": "a", "zoom": "b", "zoomDesktop": "c", "putArmy": "d", "startBattle": "e", "freeLook": "f",
            "completed": "g"}})";

std::string With(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const size_t at = text.find(from);
    // A piece that is not found fails the test, since the case would otherwise run on the unbroken
    // text. Only the first match is replaced, so pieces must be specific: "zoom": with its closing
    // quote does not hit zoomDesktop.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(TutorialFile, TheShippedFileHasARedArmyTheAllowanceAndTheDesktopZoomText) {
    const TutorialLoadResult r = LoadTutorial(GameContent::DefaultDataDir() / "tutorial.json", nullptr);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.content.level.levelSetUp.ArmySetUp.empty());
    EXPECT_GT(r.content.tutorialArmyNumber, 0);
    EXPECT_NE(r.content.texts.zoomDesktop.find("滚轮"), std::string::npos);  // names the mouse wheel
    // Together with the line above, this fails if the two zoom texts are swapped.
    EXPECT_EQ(r.content.texts.zoom.find("滚轮"), std::string::npos);
}

TEST(TutorialFile, ReadsEveryField) {
    // The text comes from memory; the name serves only as the label at the head of error messages.
    const TutorialLoadResult r = ParseTutorial(kGood, "t.json", nullptr);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.content.seed, 3u);
    EXPECT_EQ(r.content.tutorialArmyNumber, 4);
    ASSERT_EQ(r.content.level.levelSetUp.ArmySetUp.size(), 1u);
    EXPECT_EQ(r.content.level.levelSetUp.ArmySetUp[0].armyValue, Army::Man);
    EXPECT_EQ(r.content.texts.completed, "g");
}

TEST(TutorialFile, RefusesABrokenFileInOneLineNamingTheField) {
    // Each error is the required beginning of the message, not all of it. A syntax error has no
    // field to name, so its case asks only for the file name; an error in an array entry carries
    // its index, as in level.red[0].
    const struct {
        std::string text;
        const char* error;
    } kCases[] = {
        {"{", "t.json: "},
        {With("\"seed\": 3", "\"seed\": -1"), "t.json: seed: "},
        {With("\"seed\": 3,", "\"seed\": 3, \"extra\": 1,"), "t.json: extra"},
        {With("\"tutorialArmyNumber\": 4", "\"tutorialArmyNumber\": 0"), "t.json: tutorialArmyNumber: "},
        {With("\"troop\": \"Man\"", "\"troop\": \"Knigt\""), "t.json: level.red[0].troop: unknown troop"},
        {With("\"x\": 10", "\"x\": -10"), "t.json: level.red[0].x: "},
        {With("\"red\": [{\"troop\": \"Man\", \"x\": 10, \"z\": 0, \"level\": 0}]", "\"red\": []"), "t.json: level.red"},
        {With("\"completed\": \"g\"", "\"completed\": \"\""), "t.json: texts.completed: "},
        {With(", \"freeLook\": \"f\"", ""), "t.json: texts"},
        {With("\"zoom\": \"b\"", "\"zoom\": 5"), "t.json: texts.zoom: "},
    };
    for (const auto& c : kCases) {
        const TutorialLoadResult r = ParseTutorial(c.text, "t.json", nullptr);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace rf
