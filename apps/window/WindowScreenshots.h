#pragma once
// The store picture tool in the window (`ragfield --screenshots T`): a ScreenShotsManager placed
// in the world the window shows, so Space and the middle button take a picture, P freezes the game
// and `--auto S` takes one every S seconds of game time. Pictures are what the window shows (the
// battle under the screens) drawn again at the format's exact size, with the interface laid out
// at that size, into the user's desktop folder; each written file is printed on stdout.
//
// The tool follows the shown world (a new one after the tutorial scene) and keeps its number; a
// freeze holds the battle world too, as the game's own pause does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tools/ScreenShotsManager.h"

namespace rf {

class DesktopApp;
class MainGame;
class World;

struct WindowScreenshotsOptions {
    Resolutions resolution = Resolutions::Icon;
    Orientation orientation = Orientation::Portrait;
    bool transparent = false;
    std::optional<float> autoSeconds;  // a picture every so many seconds of game time
};

class WindowScreenshots {
public:
    WindowScreenshots(DesktopApp& app, MainGame& game, WindowScreenshotsOptions options);

    // Before the game's frames of a displayed frame: the tool stands in the world shown.
    void Follow();
    // After them: prints the pictures taken, and the battle follows a freeze.
    void Report();

private:
    bool Render(int width, int height, bool transparent, const std::string& path, std::string& error);

    DesktopApp& app_;
    MainGame& game_;
    WindowScreenshotsOptions options_;
    Ref<ScreenShotsManager> tool_;
    int32_t number_ = 0;     // the next picture's number, carried to a new tool
    size_t reported_ = 0;    // pictures of the current tool already printed
    std::string lastError_;  // the last failure printed
    std::vector<uint8_t> rgba_;
};

}  // namespace rf
