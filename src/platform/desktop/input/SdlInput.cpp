/*
 * Each SDL event goes through Translate, which queues zero or more calls on the InputSystem and
 * tells the caller whether the event was dealt with here. Mouse and finger positions are converted
 * with the sizes last given to SetWindowSize, so a resize has to be passed on before the events
 * that follow it. The list of held fingers is the only state kept between events: a finger enters
 * it on touching down and leaves it on lifting or when the window loses focus.
 */
#include "platform/desktop/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace rf {

void SdlInput::SetWindowSize(Vector2 windowPoints, Vector2 drawablePixels) {
    window_ = windowPoints;
    drawable_ = drawablePixels;
}

// Scales points to pixels, then flips y. With a 1280x720 window on a 2560x1440 drawable, (100, 50)
// becomes (200, 1340). A window size of zero gives a scale of 1 instead of a division by zero.
Vector2 SdlInput::ToScreen(float x, float y) const {
    float sx = window_.x > 0 ? drawable_.x / window_.x : 1.0f;
    float sy = window_.y > 0 ? drawable_.y / window_.y : 1.0f;
    return {x * sx, drawable_.y - y * sy};
}

// Finds the number of a held finger by its touch device and finger id together. An unknown finger
// gets a number only when `create` is set; otherwise the result is -2.
int SdlInput::FingerSlot(int64_t touchId, int64_t fingerId, bool create) {
    for (const Finger& f : fingers_)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.slot;
    if (!create) return -2;
    // Counts up until no held finger has the number: with 0 and 2 held, the next finger gets 1.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.slot == slot; })) ++slot;
    fingers_.push_back({touchId, fingerId, slot});
    return slot;
}

bool SdlInput::Translate(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The position goes into the queue ahead of the button, so the press is preceded by
            // the place it happened at. Buttons other than left, right and middle still move the
            // mouse.
            input.QueueMouseMove(p);
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE                                      ? 2
                                                                                                     : -1;
            if (button < 0) return true;
            input.QueueMouseButton(button, down);
            // Only the left button acts as a touch; right and middle stay plain mouse buttons.
            if (button == 0) input.QueuePointer(down ? PointerAction::Down : PointerAction::Up, kMousePointer, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.QueueMouseMove(p);
            // Queued whether or not a button is down, so pointer moves can arrive without a
            // preceding Down.
            input.QueuePointer(PointerAction::Move, kMousePointer, p);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reports reversed values when the system's scrolling direction is flipped;
            // negating them gives the same sign for both settings.
            input.QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vector2 p{e.tfinger.x * drawable_.x, (1.0f - e.tfinger.y) * drawable_.y};
            int slot = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // Moves and lifts of a finger that is not in the list, such as one still held when
            // focus was lost, are swallowed here.
            if (slot < 0) return true;
            if (e.type == SDL_FINGERDOWN) input.QueuePointer(PointerAction::Down, slot, p);
            else if (e.type == SDL_FINGERMOTION) input.QueuePointer(PointerAction::Move, slot, p);
            else {
                input.QueuePointer(PointerAction::Up, slot, p);
                // Frees the number for the next finger, after the Up that still needed it has been
                // queued.
                std::erase_if(fingers_, [&](const Finger& f) { return f.slot == slot; });
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) input.QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.QueueCancelAll();
                input.QueueReleaseAllKeys();
                // Fingers still on the screen are forgotten along with their cancelled pointers;
                // they count again only after a new touch down.
                fingers_.clear();
                return true;
            }
            return false;
        default: return false;
    }
}

// The three ranges are mapped by offset, so Key must keep A to Z, Num0 to Num9 and F1 to F12 in
// unbroken order: SDLK_c is 2 past SDLK_a and gives the value of Key::A plus 2.
Key SdlInput::KeyFromSdl(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        // SDLK_AC_BACK is the Back button on Android, which thus acts as Escape.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        // Key codes ignore Shift, so on layouts where plus is Shift and equals, the key arrives as
        // SDLK_EQUALS.
        case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        default: return Key::Unknown;
    }
}

}  // namespace rf
