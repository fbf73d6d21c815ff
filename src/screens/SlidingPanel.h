#pragma once
// What the set-up screen's two sliding panels share: a panel that sits at its laid-out place or
// slides off the screen, its arrow image, and the place it slides to, computed in screen pixels
// from the canvas scale factor. When the screen changes size both places are computed again and
// the panel goes back in place.
#include <string>

#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"

namespace rf {

class Audio_Manager;
class Image;
class UiElement;

class SlidingPanel {
public:
    // Slides the panel to `to` over `seconds` (ease out-circular), killing its running slides.
    static void Slide(UiElement& panel, Vector3 to, float seconds);
    // Puts it at `at` at once, killing its running slides.
    static void Put(UiElement& panel, Vector3 at);
    // Screen pixels per canvas unit of the panel's canvas (1 off any canvas).
    static float ScaleOf(const UiElement& panel);
    // The screen size the panel's canvas covers (zero off any canvas).
    static Vector2 ScreenOf(const UiElement& panel);
    static void SetArrow(Image* arrow, const std::string& sprite);
    // True when the screen is no longer the size last `seen` (which is then updated): the layout
    // has placed the panel for the new size, so any slide is stopped where it stands.
    static bool Resized(UiElement& panel, Vector2& seen);
};

}  // namespace rf
