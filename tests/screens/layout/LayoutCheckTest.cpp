// Every holder file of the game at the four screen shapes the layouts are made for: nothing cut
// off, overlapping, too small to tap, overflowing or hard to read. The check itself is shown to
// catch each broken rule on a small file made to break it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "screens/layout/LayoutBuilder.h"
#include "screens/layout/LayoutCheck.h"
#include "screens/layout/LayoutFile.h"
#include "screens/layout/GameTheme.h"
#include "screens/layout/Theme.h"

using namespace rf;

namespace {

namespace fs = std::filesystem;

const Vector2 kSizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1080, 2340}};

using test::GameTheme;

const LayoutCheck& Checker() {
    static std::unique_ptr<LayoutCheck> check = [] {
        std::string error;
        auto c = LayoutCheck::Create(error);
        EXPECT_TRUE(c) << error;
        return c;
    }();
    return *check;
}

// Problems of one file at one screen size.
std::vector<std::string> ProblemsOf(const LayoutFile& file, Vector2 screen) {
    World world;
    world.system<UiSystem>().SetScreenSize(screen);
    auto layout = LayoutBuilder::Build(world, file, GameTheme(), 0);
    std::vector<std::string> problems;
    Checker().Check(*layout, problems);
    return problems;
}

std::vector<fs::path> HolderFiles() {
    std::vector<fs::path> files{fs::path(__FILE__).parent_path() / "Example_Gui.json"};
    for (const auto& entry : fs::directory_iterator(GameContent::DefaultDataDir() / "ui"))
        if (entry.path().extension() == ".json" && entry.path().filename() != "theme.json") files.push_back(entry.path());
    return files;
}

TEST(LayoutCheck, EveryHolderFileKeepsTheRulesAtTheFourSizes) {
    for (const fs::path& path : HolderFiles()) {
        std::string error;
        std::optional<LayoutFile> file = LayoutFile::Load(path, GameTheme(), error, path.filename().string());
        ASSERT_TRUE(file) << error;
        for (Vector2 size : kSizes)
            for (const std::string& p : ProblemsOf(*file, size)) ADD_FAILURE() << p;
    }
}

TEST(LayoutCheck, CatchesEachBrokenRule) {
    struct Case {
        const char* children;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {R"({"name": "far_Btn", "kind": "button", "anchor": "right", "pos": [30, 0], "size": [100, 60]})", "far_Btn: outside the canvas"},
        {R"({"name": "a_Btn", "kind": "button", "size": [100, 60]}, {"name": "b_Btn", "kind": "button", "pos": [60, 0], "size": [100, 60]})",
         "a_Btn: overlaps b_Btn"},
        {R"({"name": "tiny_Btn", "kind": "button", "size": [100, 40]})", "tiny_Btn: tap target 100x40 is under 44 units"},
        {R"({"name": "P", "kind": "panel", "color": "panel", "size": [200, 60], "children": [
             {"name": "long_Txt", "kind": "text", "text": "你需要先放置一些游戏单位!", "size": [120, 30]}]})",
         "long_Txt: text \"你需要先放置一些游戏单位!\" needs 2 lines of 22 units, its box is 30 high"},
        {R"({"name": "P", "kind": "panel", "color": "panelRaised", "size": [400, 60], "children": [
             {"name": "muted_Txt", "kind": "text", "text": "x", "color": "border", "size": [300, 30]}]})",
         "muted_Txt: contrast 1.3"},
        {R"({"name": "sky_Txt", "kind": "text", "text": "1", "size": [100, 30]})", "sky_Txt: text over the 3D view without an outline"},
        {R"({"name": "S", "kind": "scroll", "size": [200, 300], "children": [
             {"name": "wide_Btn", "kind": "button", "anchor": "top", "size": [260, 60]}]})", "wide_Btn: outside its scroll view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string error;
        const std::string text = std::string(R"({"name": "T_Gui", "kind": "panel", "children": [)") + c.children + "]}";
        std::optional<LayoutFile> file = LayoutFile::Parse(text, "T_Gui.json", GameTheme(), error);
        ASSERT_TRUE(file) << error;
        const std::vector<std::string> problems = ProblemsOf(*file, {1280, 720});
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0] + " / " + problems.back());
        EXPECT_EQ(problems[0].rfind(std::string("T_Gui.json: ") + c.problem, 0), 0u) << problems[0];
    }
}

TEST(LayoutCheck, MeasuresTextWithTheGamesFont) {
    const LayoutCheck& c = Checker();
    // A size is the font's line height (as the drawer's atlas scales it): a Chinese character,
    // one em, is 1000/1448 of it.
    EXPECT_NEAR(c.Width("开始战斗", 26.0f), 4 * 26.0f * 1000.0f / 1448.0f, 1.0f);
    EXPECT_EQ(c.LinesNeeded("开始战斗", 26.0f, 110.0f), 1);
    EXPECT_EQ(c.LinesNeeded("开始战斗", 26.0f, 60.0f), 2);
    EXPECT_EQ(c.LinesNeeded("Blue Team Won The Battle!", 52.0f, 1000.0f), 1);
    EXPECT_EQ(c.LinesNeeded("Blue Team Won The Battle!", 52.0f, 400.0f), 2);  // breaks at a space
    EXPECT_EQ(c.LinesNeeded("Won\nBattle", 22.0f, 400.0f), 2);
    EXPECT_EQ(c.LinesNeeded("Wonderful", 22.0f, 20.0f), -1);
}

TEST(LayoutCheck, ThePaletteReadsInEveryPairTheScreensUse) {
    struct Pair {
        const char* text;
        const char* back;
        double need;
    };
    // Texts of every colour on the two panels; light captions on the coloured buttons from the
    // button size up (and at body size for the plain and success ones).
    const std::vector<Pair> pairs = {
        {"text", "panel", 4.5},       {"textMuted", "panel", 4.5},       {"gold", "panel", 4.5},
        {"blueTeam", "panel", 4.5},   {"redTeam", "panel", 4.5},         {"text", "panelRaised", 4.5},
        {"textMuted", "panelRaised", 4.5}, {"gold", "panelRaised", 4.5}, {"blueTeam", "panelRaised", 4.5},
        {"redTeam", "panelRaised", 4.5}, {"text", "primary", 4.5},       {"text", "success", 4.5},
        {"text", "danger", 4.5},      {"text", "border", 4.5},           {"gold", "border", 3.0},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.text) + " on " + p.back);
        EXPECT_GE(LayoutCheck::WorstContrast(GameTheme().ColorOf(p.text), GameTheme().ColorOf(p.back)), p.need);
    }
    EXPECT_NEAR(LayoutCheck::Contrast(Color::FromBytes(0xFF, 0x6B, 0x5E), Color::FromBytes(0x2A, 0x34, 0x44)), 4.49, 0.01);
}

}  // namespace
