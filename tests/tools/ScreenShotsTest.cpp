// The store picture tool: numbering across presses and formats, the timer against the freeze, the
// format chosen by resolution and orientation, and pictures landing inside their folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "tools/ScreenShotsManager.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Shot {
    int width, height;
    bool transparent;
    std::string path;
};

class ScreenShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = fs::temp_directory_path() / ("ragfield-shots-" + std::to_string(::getpid()));
        fs::remove_all(desktop);
        world.CreateObject("Input").AddComponent<InputPump>();
    }
    void TearDown() override { fs::remove_all(desktop); }

    ScreenShotsManager& Make(Resolutions r, Orientation o = Orientation::Portrait) {
        // Set up while inactive: the tool reads its settings when it is created (activated).
        GameObject& go = world.CreateObject("ScreenShots");
        go.SetActive(false);
        ScreenShotsManager& tool = go.AddComponent<ScreenShotsManager>();
        tool.resolution = r;
        tool.orienation = o;
        tool.desktopFolder = desktop;
        tool.render = [this](int w, int h, bool transparent, const std::string& path, std::string&) {
            shots.push_back({w, h, transparent, path});
            std::ofstream(path) << "png";
            return true;
        };
        go.SetActive(true);
        return tool;
    }
    void Press(Key key) {
        world.system<InputSystem>().QueueKey(key, true);
        world.StepFrame();
        world.system<InputSystem>().QueueKey(key, false);
        world.StepFrame();
    }

    fs::path desktop;
    World world;
    std::vector<Shot> shots;
};

TEST_F(ScreenShotsTest, ThreeSpacePressesOnFeatureNumberZeroToTwo) {
    EXPECT_FALSE(ScreenShotsManager::TakesSpace(world));
    ScreenShotsManager& tool = Make(Resolutions::Feature);
    EXPECT_TRUE(ScreenShotsManager::TakesSpace(world));  // the game's Space gives way
    for (int i = 0; i < 3; ++i) Press(Key::Space);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shots[i].width, 1024);
        EXPECT_EQ(shots[i].height, 500);
        EXPECT_FALSE(shots[i].transparent);
        // Inside the folder (the folder is made on the first picture), not beside it.
        EXPECT_EQ(fs::path(shots[i].path), desktop / "Feature" / ("Screenshot_" + std::to_string(i) + ".png"));
        EXPECT_TRUE(fs::exists(shots[i].path));
    }
    EXPECT_EQ(tool.screenShotsNumber, 3);
    EXPECT_TRUE(world.log().Contains("Screenshot_2  was taken"));
    // The number goes on across formats.
    tool.resolution = Resolutions::iPad;
    tool.orienation = Orientation::Landscape;
    tool.isTransparent = true;
    Press(Key::Space);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(fs::path(shots[3].path), desktop / "iPad Pro" / "Screenshot_3.png");
    EXPECT_EQ(shots[3].width, 2732);
    EXPECT_EQ(shots[3].height, 2048);
    EXPECT_TRUE(shots[3].transparent);
}

TEST_F(ScreenShotsTest, TimerStopsWhileFrozenButSpaceStillTakes) {
    ScreenShotsManager& tool = Make(Resolutions::Icon512);
    tool.auto_ = true;
    tool.time = 2.0f;
    for (int i = 0; i < 60 * 4 + 10; ++i) world.StepFrame();  // a little over 4 s of game time
    EXPECT_EQ(shots.size(), 2u);
    Press(Key::P);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    for (int i = 0; i < 60 * 5; ++i) world.StepFrame();
    EXPECT_EQ(shots.size(), 2u);
    Press(Key::Space);
    EXPECT_EQ(shots.size(), 3u);
    Press(Key::P);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST_F(ScreenShotsTest, FormatIsChosenByResolutionAndOrientation) {
    // The landscape tablet entry is named unlike its lookup would expect; the choice does not
    // depend on the name.
    ScreenShotsManager& tool = Make(Resolutions::iPad, Orientation::Landscape);
    EXPECT_EQ(tool.aspectGameview.name, "iPad Pro Landscape");
    EXPECT_EQ(tool.pathiPadPro, (desktop / "iPad Pro").string());
    EXPECT_EQ(tool.path55, (desktop / "5.5 Inch").string());
    struct Case {
        Resolutions r;
        Orientation o;
        int w, h;
        const char* folder;
    } cases[] = {
        {Resolutions::Icon, Orientation::Landscape, 1024, 1024, "Icon"},
        {Resolutions::Icon312x390, Orientation::Portrait, 312, 390, "Icon312x390"},
        {Resolutions::Android, Orientation::Portrait, 1600, 2560, "Android"},
        {Resolutions::iPhone, Orientation::Landscape, 2208, 1242, "5.5 Inch"},
        {Resolutions::iPad, Orientation::Portrait, 2048, 2732, "iPad Pro"},
    };
    for (const Case& c : cases) {
        auto t = CaptureTarget(c.r, c.o);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, c.w);
        EXPECT_EQ(t->height, c.h);
        EXPECT_EQ(t->folder, c.folder);
    }
    // An orientation outside the two takes no picture and uses no number.
    tool.orienation = static_cast<Orientation>(7);
    EXPECT_FALSE(tool.TakePicture());
    EXPECT_EQ(tool.screenShotsNumber, 0);
    EXPECT_TRUE(shots.empty());
}

}  // namespace
}  // namespace rf
