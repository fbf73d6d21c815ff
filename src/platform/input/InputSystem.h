#pragma once
// Device input of a world (world.system<InputSystem>()), independent of any device library: the
// platform queues what the devices report, and Publish hands it to the game once per frame after
// that frame's Starts (InputPump calls it from its Update), so a component always starts before it
// receives any input. Publish dispatches the queued pointer events in order to the UiSystem
// (cancel counts as a release), brings the touch list up to date and makes the queued key presses
// and releases the frame's "down" and "up" edges, seen by every reader during that frame only.
// Edges of a publish that no frame followed (a window hands the input over itself when it steps no
// frame) wait for the next frame instead of being lost.
//
// Pointers: touches count from 0; the mouse's left button is the touch with id -1 (kMousePointer).
// Positions are screen pixels with the origin at the bottom left, as the interface uses them.
// The right and middle buttons, the wheel and plain mouse motion are mouse state only (buttons 1
// and 2; button 0 is the left one), for desktop camera controls; the mouse's hover moves also go
// to the interface, which highlights what it is over.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Vector2.h"
#include "platform/World.h"
#include "platform/input/Key.h"

namespace rf {

inline constexpr int kMousePointer = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction : uint8_t { Down, Move, Up, Cancel };

class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world) : WorldSystem(world) {}
    int Order() const override { return 5; }
    // After the frame's Updates: what was published has been read.
    void Frame(float, float) override { read_ = true; }

    // Device side: queued until the next Publish.
    void QueuePointer(PointerAction action, int pointerId, Vector2 screen);
    void QueueKey(Key key, bool down);
    // Mouse state apart from the left button's touch: position, buttons 0-2, wheel steps.
    void QueueMouseMove(Vector2 screen);
    void QueueMouseButton(int button, bool down);
    void QueueWheel(float steps);
    // Cancels every pointer that is pressed (the window lost the focus).
    void QueueCancelAll();
    // Releases every key held (the window lost the focus).
    void QueueReleaseAllKeys();

    // Delivers everything queued since the previous Publish (see above).
    void Publish();
    // Number of Publish calls so far.
    uint64_t publishCount() const { return publishCount_; }

    // Game side.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    // The Back key (Escape) went down this frame.
    bool backPressed() const { return GetKeyDown(Key::Escape); }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && buttons_[static_cast<size_t>(button)]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && buttonsDown_[static_cast<size_t>(button)]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && buttonsUp_[static_cast<size_t>(button)]; }
    // Wheel steps this frame (positive away from the player).
    float mouseWheel() const { return wheel_; }

private:
    enum class EventKind : uint8_t { Pointer, Key, MouseMove, MouseButton, Wheel, CancelAll, ReleaseKeys };
    struct Event {
        EventKind kind;
        PointerAction action;
        int id;  // pointer id, key index or mouse button
        bool down;
        Vector2 position;
        float value;
    };
    static size_t Index(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(kKeyCount) ? static_cast<size_t>(k) : 0; }
    void ApplyPointer(PointerAction action, int id, Vector2 p);
    void SetKey(size_t k, bool down);
    Touch* FindTouch(int id);

    std::vector<Event> queue_, delivering_;
    std::vector<Touch> touches_;
    std::array<bool, kKeyCount> held_{}, down_{}, up_{};
    std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
    Vector2 mouse_, mouseDelta_, mouseAtPublish_;  // mouseAtPublish_: at the last publish a frame read
    bool read_ = true;  // a frame has run since the last publish
    float wheel_ = 0.0f;
    uint64_t publishCount_ = 0;
};

}  // namespace rf
