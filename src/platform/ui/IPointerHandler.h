#pragma once
// Pointer events on interface elements and the interface of the components that take them.
//
// A component that also derives from IPointerHandler receives the events the UiSystem dispatches
// (see UiSystem for the routing: press, release and click go to the pressed object, drags to the
// object that took the drag, enter and exit to every object the pointer's topmost element moves
// into or out of). HandledPointerEvents tells the dispatch which events the component wants, so an
// event bubbles from the element under the pointer up to the first object that wants it.
#include <cstdint>

#include "core/Vector2.h"

namespace rf {

class GameObject;

enum PointerEventBits : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,
    kPointerEnter = 1u << 4,
    kPointerExit = 1u << 5,
    kPointerAll = (1u << 6) - 1,
};

struct PointerEvent {
    int pointerId = 0;            // touches count from 0; negative ids are mouse buttons
    Vector2 position;             // screen pixels, origin bottom left
    Vector2 delta;                // movement since this pointer's previous event
    Vector2 pressPosition;        // where the current press began
    bool dragging = false;        // the press has moved past the drag threshold
    bool canceled = false;        // a release the platform cancelled (the gesture was taken away)
    GameObject* hitObject = nullptr;  // object of the topmost element under the pointer, or null
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The events this handler wants (PointerEventBits).
    virtual uint32_t HandledPointerEvents() const { return kPointerAll; }
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnPointerEnter(const PointerEvent& e) {}
    virtual void OnPointerExit(const PointerEvent& e) {}
};

}  // namespace rf
