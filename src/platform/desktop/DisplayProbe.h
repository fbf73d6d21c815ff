#pragma once
// Whether the game window can be shown. SDL quietly falls back to its off-screen driver when no
// display answers, which would play an invisible battle that never ends; the window refuses that
// instead. Asking for a driver by name (SDL_VIDEODRIVER=offscreen, as tests and timed runs do) is
// always honoured.
#include <string>

namespace rf {

// Empty when a window can be shown; otherwise one line saying why not and what to use instead.
std::string MissingDisplayReason();

}  // namespace rf
