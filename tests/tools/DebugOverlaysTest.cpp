// The developer overlays: the repeat rule of the log, off meaning nothing at all, the world's log
// shown while on, the numbered value list, and both surviving a scene loaded again.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tools/CustomDebugLog.h"
#include "tools/DebugCanvas.h"
#include "tools/DebugOverlays.h"

namespace rf {
namespace {

class DebugOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugCanvas::debug = false;
        DebugCanvas::old_msg.clear();
        DebugCanvas::counter = 1;
        world = std::make_unique<World>();
        world->log().SetEchoToStderr(false);
        // Input is published before the overlays read it, as the window's pump is.
        GameObject& input = world->CreateObject("Input");
        input.AddComponent<InputPump>();
        world->DontDestroyOnLoad(input);
        world->RegisterScene("Menu", {[](World& w) { CreateDebugOverlays(w); }});
        world->LoadScene("Menu");
    }
    void TearDown() override {
        world.reset();
        DebugCanvas::debug = false;
    }
    const std::string& Shown() const { return DebugCanvas::m_text.Get()->text; }

    std::unique_ptr<World> world;
};

TEST_F(DebugOverlaysTest, RepeatsFoldIntoACount) {
    DebugCanvas::SetDebug(true);
    for (int i = 0; i < 3; ++i) DebugCanvas::Log("x");
    EXPECT_EQ(Shown(), "\n-> x (3)");
    DebugCanvas::Log("a");
    DebugCanvas::Log("b");
    DebugCanvas::Log("a");
    EXPECT_EQ(Shown(), "\n-> x (3)\n-> a\n-> b\n-> a");
    // Every message also went to the world's log, each once.
    size_t xs = 0;
    for (const std::string& line : world->log().Lines()) xs += line == "x";
    EXPECT_EQ(xs, 3u);
    EXPECT_EQ(DebugCanvas::ReplaceLastOccurrence("(2) (2)", "(2)", "(3)"), "(2) (3)");
    EXPECT_EQ(DebugCanvas::ReplaceLastOccurrence("abc", "(2)", "(3)"), "abc");
}

TEST_F(DebugOverlaysTest, OffWritesNothingAnywhere) {
    const size_t lines = world->log().Lines().size();
    DebugCanvas::Log("hidden");
    world->log().Write("a line of the game");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(world->log().Lines().size(), lines + 1);  // only the game's own line
    EXPECT_FALSE(DebugCanvas::m_text.Get()->rootCanvas()->enabled());
}

TEST_F(DebugOverlaysTest, F3ShowsTheWorldsLogFoldedAndKeepsTheLast200Lines) {
    world->system<InputSystem>().QueueKey(Key::F3, true);
    world->StepFrame();
    ASSERT_TRUE(DebugCanvas::debug);
    EXPECT_TRUE(DebugCanvas::m_text.Get()->rootCanvas()->enabled());
    EXPECT_TRUE(CustomDebugLog::debugTxt.Get()->rootCanvas()->enabled());
    world->log().Write("Knight 3 died");
    world->log().Write("Knight 3 died");
    EXPECT_EQ(Shown(), "\n-> Knight 3 died (2)");
    for (int i = 0; i < 300; ++i) world->log().Write("line " + std::to_string(i));
    const std::string& shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 199);
    EXPECT_EQ(shown.rfind("-> line 299"), shown.size() - std::string("-> line 299").size());
    EXPECT_EQ(shown.find("line 100"), 3u);  // the oldest line kept
}

TEST_F(DebugOverlaysTest, ValueListIsNumberedAndSurvivesASceneLoadedAgain) {
    CustomDebugLog::AppendBuilder("Advertiser", "ready");
    CustomDebugLog::AppendBuilder("Reward", "2500");
    EXPECT_EQ(CustomDebugLog::debugTxt.Get()->text, " 1) Advertiser  ready\n 2) Reward  2500\n");
    DebugCanvas::SetDebug(true);
    DebugCanvas::Log("before");
    // The scene that builds the overlays is loaded again: the live ones stay, with their text.
    world->LoadScene("Menu");
    world->StepFrame();
    EXPECT_EQ(CustomDebugLog::countMessages, 2);
    CustomDebugLog::AppendBuilder("Third", "3");
    EXPECT_EQ(CustomDebugLog::debugTxt.Get()->text, " 1) Advertiser  ready\n 2) Reward  2500\n 3) Third  3\n");
    EXPECT_EQ(Shown(), "\n-> before");
    std::vector<GameObject*> lists;
    world->FindObjectsWithTag("DebugLog", lists);
    EXPECT_EQ(lists.size(), 1u);
}

TEST_F(DebugOverlaysTest, AWorldGoneLeavesHandlesThatReadAsNone) {
    world.reset();
    EXPECT_EQ(DebugCanvas::m_text.Get(), nullptr);
    EXPECT_EQ(CustomDebugLog::debugTxt.Get(), nullptr);
    DebugCanvas::debug = true;
    DebugCanvas::Log("no overlay");  // nothing to show, nothing to crash
    CustomDebugLog::AppendBuilder("none", "1");
    SUCCEED();
}

}  // namespace
}  // namespace rf
