/*
 * Turns queued device events into the state the game polls: touches, held keys and buttons, and
 * their edges. The Queue methods only append; Publish replays the batch in order, sending pointer
 * events through ApplyPointer, which also tells the UiSystem, and key events through SetKey. Frame
 * sets read_, and the next Publish clears the old edges only if it finds that flag set. The order
 * is therefore queue, Publish, the game's reads, then Frame.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace rf {

void InputSystem::QueuePointer(PointerAction action, int pointerId, Vector2 screen) {
    queue_.push_back({EventKind::Pointer, action, pointerId, false, screen, 0.0f});
}

void InputSystem::QueueKey(Key key, bool down) {
    // The key's index travels in the id field, already limited by Index, so Publish can use it on
    // the key arrays directly. The action is a filler that key events ignore.
    queue_.push_back({EventKind::Key, PointerAction::Move, static_cast<int>(Index(key)), down, {}, 0.0f});
}

void InputSystem::QueueMouseMove(Vector2 screen) { queue_.push_back({EventKind::MouseMove, PointerAction::Move, 0, false, screen, 0.0f}); }

void InputSystem::QueueMouseButton(int button, bool down) {
    queue_.push_back({EventKind::MouseButton, PointerAction::Move, button, down, {}, 0.0f});
}

void InputSystem::QueueWheel(float steps) { queue_.push_back({EventKind::Wheel, PointerAction::Move, 0, false, {}, steps}); }

void InputSystem::QueueCancelAll() { queue_.push_back({EventKind::CancelAll, PointerAction::Cancel, 0, false, {}, 0.0f}); }

void InputSystem::QueueReleaseAllKeys() { queue_.push_back({EventKind::ReleaseKeys, PointerAction::Move, 0, false, {}, 0.0f}); }

Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputSystem::SetKey(size_t k, bool down) {
    // Only a change of state makes an edge, so a repeated down of a held key does nothing. A press
    // and release in one batch leave held_ false but set both down_ and up_.
    if (down && !held_[k]) {
        held_[k] = true;
        down_[k] = true;
    } else if (!down && held_[k]) {
        held_[k] = false;
        up_[k] = true;
    }
}

void InputSystem::ApplyPointer(PointerAction action, int id, Vector2 p) {
    UiSystem* ui = world().findSystem<UiSystem>();
    Touch* t = FindTouch(id);
    // A touch that ended earlier in this batch is still listed but no longer held: a Down may
    // start it again, while a further Up is ignored.
    const bool held = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    switch (action) {
        case PointerAction::Down:
            if (held) return;  // a second press of a pressed pointer means nothing
            if (t) *t = Touch{id, p, {}, TouchPhase::Began};
            else touches_.push_back(Touch{id, p, {}, TouchPhase::Began});
            // The touch is stored before the interface hears of it, so a handler that reads the
            // touch list finds the press there.
            if (ui) ui->PointerDown(id, p);
            return;
        case PointerAction::Move:
            if (held) {
                // Movement adds up over the batch: moves from x 10 to 14 and then to 19 give a
                // delta of 9.
                t->deltaPosition += p - t->position;
                t->position = p;
                // A touch pressed in this batch stays Began, or a press followed at once by a move
                // would never be seen as a new touch.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (ui) ui->PointerMove(id, p);
            } else if (id == kMousePointer && ui) {
                ui->PointerMove(id, p);  // the mouse hovers
            }
            return;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (!held) return;
            t->deltaPosition += p - t->position;
            t->position = p;
            t->phase = action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // The interface treats a cancel as a release, marked as cancelled.
            if (ui) ui->PointerUp(id, p, action == PointerAction::Cancel);
            return;
    }
}

void InputSystem::Publish() {
    ++publishCount_;
    // The edges, the wheel and the mouse's movement of a publish no frame has read yet (a window
    // hands the input over itself in a frame that steps no world frame) are kept for the next
    // frame, so a key pressed then is still seen, once.
    if (read_) {
        down_.fill(false);
        up_.fill(false);
        buttonsDown_.fill(false);
        buttonsUp_.fill(false);
        wheel_ = 0.0f;
        mouseAtPublish_ = mouse_;
    }
    read_ = false;
    // A lifted touch stays listed until the next Publish, which removes it before applying new
    // events.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Events queued by handlers while this batch is delivered wait for the next frame.
    std::swap(queue_, delivering_);
    queue_.clear();
    for (const Event& e : delivering_) {
        switch (e.kind) {
            case EventKind::Pointer: ApplyPointer(e.action, e.id, e.position); break;
            case EventKind::Key: SetKey(static_cast<size_t>(e.id), e.down); break;
            case EventKind::MouseMove: mouse_ = e.position; break;
            case EventKind::MouseButton:
                // Numbers outside 0 to 2 are dropped, as they would index past the arrays.
                if (e.id >= 0 && e.id < 3) {
                    auto b = static_cast<size_t>(e.id);
                    if (e.down && !buttons_[b]) buttonsDown_[b] = true;
                    if (!e.down && buttons_[b]) buttonsUp_[b] = true;
                    buttons_[b] = e.down;
                }
                break;
            case EventKind::Wheel: wheel_ += e.value; break;
            case EventKind::CancelAll:
                // Touches that have already ended are passed on too, but ApplyPointer skips them.
                // Each cancel uses the touch's own last position, so it adds no movement.
                for (size_t i = 0; i < touches_.size(); ++i) {
                    const Touch t = touches_[i];
                    ApplyPointer(PointerAction::Cancel, t.fingerId, t.position);
                }
                break;
            case EventKind::ReleaseKeys:
                for (size_t k = 0; k < held_.size(); ++k) SetKey(k, false);
                for (size_t b = 0; b < buttons_.size(); ++b) {
                    if (buttons_[b]) buttonsUp_[b] = true;
                    buttons_[b] = false;
                }
                break;
        }
    }
    delivering_.clear();
    // If the mouse goes from 100 to 110 in a publish no frame reads and to 125 in the next, the
    // delta is then 25, not 15.
    mouseDelta_ = mouse_ - mouseAtPublish_;
}

}  // namespace rf
