#pragma once
// The interface toolkit of a world (world.system<UiSystem>()): the screen size the root canvases
// cover, the list of canvases, the pointer hit test and the dispatch of pointer events.
//
// Hit test: the topmost element whose rectangle holds the screen point, among enabled raycast
// targets that take pointer input (UiElement), inside every clipping ancestor. Topmost is the last
// in draw order: root canvases by sortingOrder then creation, within a canvas hierarchy order.
//
// Dispatch (one state per pointer id; touches count from 0, mouse buttons are negative):
// - PointerDown: the pointer enters what it is over; the press goes to the first object, from the
//   element hit upwards, with a handler for presses (or else for clicks), and is captured there;
//   the first object upwards that handles drags is remembered for a drag.
// - PointerMove: enter and exit follow the element under the pointer. While pressed, once the
//   pointer has moved dragThreshold pixels from the press, every move is a drag to the drag
//   object; if that is not the pressed object, the press is released (no click will follow).
// - PointerUp: release to the pressed object (or to the drag object when the press went to it),
//   and a click when the pointer is still over the pressed object's click handler. A touch then
//   exits everything it was over; a mouse stays where it is.
// Events go to every enabled IPointerHandler component on the target object that asks for them.
// Enter and exit go to each object entered or left, from the element upwards.
#include <vector>

#include "core/Vector2.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

class Canvas;
class UiElement;

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world);
    int Order() const override { return 60; }

    Vector2 screenSize() const { return screenSize_; }
    // Sets the screen size in pixels and re-places every root canvas.
    void SetScreenSize(Vector2 pixels);
    // Pixels a pressed pointer must move before it drags.
    float dragThreshold = 10.0f;

    // Root canvases that have been active, back to front (the order a drawer draws them in).
    void RootCanvases(std::vector<Canvas*>& out) const;
    UiElement* HitTest(Vector2 screen) const;

    // Pointer events; each returns whether a handler received the event.
    bool PointerDown(int pointerId, Vector2 screen);
    bool PointerMove(int pointerId, Vector2 screen);
    // A cancelled pointer is released as usual, its events marked `canceled`.
    bool PointerUp(int pointerId, Vector2 screen, bool canceled = false);
    // Forgets every pointer without sending anything.
    void ResetPointers() { pointers_.clear(); }
    // The object holding a pointer's press, or null.
    GameObject* PressedObject(int pointerId) const;
    // The object of the element a pointer is over, or null.
    GameObject* HoveredObject(int pointerId) const;

    // Called by Canvas.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> hover, press, drag;
    };
    size_t StateIndex(int pointerId);
    const PointerState* FindState(int pointerId) const;
    PointerEvent MakeEvent(PointerState& st, Vector2 screen, GameObject* hit);
    void UpdateHover(size_t state, GameObject* now, const PointerEvent& e);
    void HitVisit(const Transform& t, Vector2 screen, UiElement*& hit) const;
    static GameObject* HandlerObject(GameObject* from, uint32_t bit);
    static bool Send(GameObject* go, uint32_t bit, const PointerEvent& e);

    Vector2 screenSize_{1280.0f, 720.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<PointerState> pointers_;
    mutable std::vector<Canvas*> rootScratch_;
    std::vector<Ref<GameObject>> exitScratch_, enterScratch_;
};

}  // namespace rf
