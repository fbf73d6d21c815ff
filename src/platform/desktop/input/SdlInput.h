#pragma once
// Turns SDL's input events into InputSystem events: the left mouse button is the touch -1, real
// touch-screen fingers are touches numbered from 0 (the lowest free number, as phones number
// them), SDL's mouse events made up from touches are dropped (the fingers arrive themselves),
// Escape and the other keys go to the key state (repeats dropped), losing the window's focus
// cancels every pointer and releases every key. Window coordinates (origin top left, in window
// points) become screen pixels of the drawable with the origin at the bottom left.
#include <cstdint>
#include <vector>

#include "core/Vector2.h"
#include "platform/input/Key.h"

union SDL_Event;

namespace rf {

class InputSystem;

class SdlInput {
public:
    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetWindowSize(Vector2 windowPoints, Vector2 drawablePixels);
    // Queues what `event` means for the game; false when it is not an input event.
    bool Translate(const SDL_Event& event, InputSystem& input);
    // The key of an SDL key code (Key::Unknown for keys the game does not name).
    static Key KeyFromSdl(int32_t keycode);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerSlot(int64_t touchId, int64_t fingerId, bool create);

    Vector2 window_{1280, 720}, drawable_{1280, 720};
    struct Finger {
        int64_t touchId, fingerId;
        int slot;
    };
    std::vector<Finger> fingers_;
};

}  // namespace rf
