/*
 * Starts SDL video briefly, notes the driver and the number of displays, and shuts it down again
 * to decide whether a window could be seen.
 */
#include "platform/desktop/DisplayProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/desktop/QuietStderr.h"

namespace rf {

namespace {

// Drivers that draw nowhere a player can see.
bool IsHeadlessDriver(std::string_view name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

constexpr const char* kAdvice = "; run battles without a window with ragfield-sim, or set SDL_VIDEODRIVER=offscreen";

}  // namespace

std::string MissingDisplayReason() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. A headless driver asked for by name is accepted without
    // starting SDL.
    if (asked && *asked) {
        if (IsHeadlessDriver(asked)) return "";
    }
    std::string error;
    std::string driver;
    int displays = 0;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
        } else {
            const char* d = SDL_GetCurrentVideoDriver();
            // Copied before the subsystem stops, since the name belongs to SDL.
            driver = d ? d : "";
            displays = SDL_GetNumVideoDisplays();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    if (!error.empty()) {
        if (asked && *asked) return std::string("no display: the video driver SDL_VIDEODRIVER names cannot start") + kAdvice;
        return std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY give none)") + kAdvice;
    }
    // A successful start is not enough: SDL may have picked "offscreen" unasked, or a real driver
    // may report 0 displays.
    if (IsHeadlessDriver(driver) || displays < 1)
        return std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY give none)") + kAdvice;
    return "";
}

}  // namespace rf
