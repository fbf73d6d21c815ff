/*
 * Keeps the list of canvases and turns pointer positions into events on game objects. Each pointer
 * call finds its state by id, hit-tests the screen point, builds an event, and lets UpdateHover
 * send exits and enters where hover changes. HandlerObject climbs from the hit to an object that
 * wants an event, and Send delivers it. Handlers run in the middle of these calls and may call
 * back in, so state is stored or copied out before sending, and objects are held through Ref.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiTouchInput.h"

namespace rf {

UiSystem::UiSystem(World& world) : WorldSystem(world) {
    pointers_.reserve(8);
    rootScratch_.reserve(16);
}

void UiSystem::SetScreenSize(Vector2 pixels) {
    screenSize_ = pixels;
    // Indexing with the size read again on each pass keeps the loop valid should a layout change
    // the list.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].Get()) c->ApplyLayout();
}

void UiSystem::Register(Canvas& canvas) {
    // Registering also sweeps out references to destroyed canvases; registering a canvas twice
    // leaves one entry.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    for (const auto& r : canvases_)
        if (r.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return !r || r.Get() == &canvas; });
}

void UiSystem::RootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->isRootCanvas()) out.push_back(c);
    // Sorting orders 5, 0, 0 come out as the two zeros by their order() and then the 5, which is
    // drawn last and so wins a hit test.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order() < b->order();
    });
}

// Pre-order walk in draw order; a later hit is drawn above an earlier one.
void UiSystem::HitVisit(const Transform& t, Vector2 screen, UiElement*& hit) const {
    const GameObject& go = t.gameObject();
    // Each of these early returns cuts off the whole subtree, not just this object.
    if (!go.activeInHierarchy()) return;
    if (const Canvas* c = go.GetComponent<Canvas>(); c && !c->enabled()) return;
    if (const UiTouchInput* in = go.GetComponent<UiTouchInput>(); in && !in->enabled()) return;
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;

    const UiElement* holder = go.GetComponent<UiElement>();
    if (holder) {
        bool inside = holder->ContainsScreenPoint(screen);
        // One element per object can be the hit: the first that is enabled and a raycast target.
        // Children are visited later and overwrite it, as they are drawn above.
        if (inside)
            for (const auto& comp : go.components())
                if (auto* e = dynamic_cast<UiElement*>(comp.get()); e && e->enabled() && e->raycastTarget) {
                    hit = e;
                    break;
                }
        // A child may stick out of its parent's rectangle, so a miss here ends the branch only if
        // the element clips.
        if (!inside && holder->clipsChildren()) return;
    }
    for (const Transform* child : t.children()) HitVisit(*child, screen, hit);
}

UiElement* UiSystem::HitTest(Vector2 screen) const {
    // The scratch list is mutable so that this const method can reuse its storage; RootCanvases
    // clears it first.
    RootCanvases(rootScratch_);
    UiElement* hit = nullptr;
    for (const Canvas* c : rootScratch_) HitVisit(c->transform(), screen, hit);
    return hit;
}

// The climb starts at the object itself, so a hit on a label inside a button can resolve to the
// button. A null start gives null.
GameObject* UiSystem::HandlerObject(GameObject* from, uint32_t bit) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& comp : go.components())
            if (auto* h = dynamic_cast<IPointerHandler*>(comp.get());
                h && comp->isActiveAndEnabled() && (h->HandledPointerEvents() & bit))
                return &go;
    }
    return nullptr;
}

bool UiSystem::Send(GameObject* target, uint32_t bit, const PointerEvent& e) {
    if (!target) return false;
    Ref<GameObject> alive(target);  // a handler may destroy the object
    bool any = false;
    // The Ref is tested before the target is touched again, and the size is re-read, because a
    // handler may destroy the object or change its components.
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* comp = target->components()[i].get();
        auto* h = dynamic_cast<IPointerHandler*>(comp);
        if (!h || !comp->isActiveAndEnabled() || !(h->HandledPointerEvents() & bit)) continue;
        // Counts as received whatever the handler then does with the event.
        any = true;
        switch (bit) {
            case kPointerDown: h->OnPointerDown(e); break;
            case kPointerUp: h->OnPointerUp(e); break;
            case kPointerClick: h->OnPointerClick(e); break;
            case kPointerDrag: h->OnDrag(e); break;
            case kPointerEnter: h->OnPointerEnter(e); break;
            case kPointerExit: h->OnPointerExit(e); break;
            default: break;
        }
    }
    return any;
}

// Returns an index because adding a pointer can reallocate the list, which would invalidate a
// reference. An unknown id gets a new state.
size_t UiSystem::StateIndex(int pointerId) {
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == pointerId) return i;
    PointerState st;
    st.id = pointerId;
    pointers_.push_back(st);
    return pointers_.size() - 1;
}

const UiSystem::PointerState* UiSystem::FindState(int pointerId) const {
    for (const PointerState& st : pointers_)
        if (st.id == pointerId) return &st;
    return nullptr;
}

GameObject* UiSystem::PressedObject(int pointerId) const {
    const PointerState* st = FindState(pointerId);
    return st ? st->press.Get() : nullptr;
}

GameObject* UiSystem::HoveredObject(int pointerId) const {
    const PointerState* st = FindState(pointerId);
    return st ? st->hover.Get() : nullptr;
}

PointerEvent UiSystem::MakeEvent(PointerState& st, Vector2 screen, GameObject* hit) {
    PointerEvent e;
    e.pointerId = st.id;
    e.position = screen;
    // The delta needs the previous position, which is overwritten below, so build one event per
    // pointer call: moving from (100, 50) to (104, 50) gives (4, 0), and a second event at that
    // point would give zero.
    e.delta = screen - st.position;
    e.pressPosition = st.pressPosition;
    e.dragging = st.dragging;
    e.hitObject = hit;
    st.position = screen;
    return e;
}

void UiSystem::UpdateHover(size_t state, GameObject* now, const PointerEvent& e) {
    GameObject* old = pointers_[state].hover.Get();
    if (old == now) return;
    // Stored before anything is sent, so a handler that asks for the hovered object or moves the
    // pointer again sees the new one.
    pointers_[state].hover = now;
    exitScratch_.clear();
    enterScratch_.clear();
    for (Transform* t = old ? &old->transform() : nullptr; t; t = t->parent()) exitScratch_.emplace_back(&t->gameObject());
    for (Transform* t = now ? &now->transform() : nullptr; t; t = t->parent()) enterScratch_.emplace_back(&t->gameObject());
    // Objects on both chains (the common ancestors) neither exit nor enter. A handler may move
    // the pointer again and reuse the scratch lists, so take each object before sending.
    auto onChain = [](const std::vector<Ref<GameObject>>& chain, GameObject* go) {
        for (const auto& r : chain)
            if (r.Get() == go) return true;
        return false;
    };
    // Going from Panel/A to Panel/B, A gets an exit and B an enter, while Panel is on both chains
    // and gets neither.
    size_t exits = exitScratch_.size();
    for (size_t i = 0; i < exits && i < exitScratch_.size(); ++i) {
        GameObject* go = exitScratch_[i].Get();
        if (go && !onChain(enterScratch_, go)) Send(go, kPointerExit, e);
    }
    size_t enters = enterScratch_.size();
    for (size_t i = 0; i < enters && i < enterScratch_.size(); ++i) {
        GameObject* go = enterScratch_[i].Get();
        if (go && !onChain(exitScratch_, go)) Send(go, kPointerEnter, e);
    }
}

bool UiSystem::PointerDown(int pointerId, Vector2 screen) {
    size_t si = StateIndex(pointerId);
    if (pointers_[si].pressed) return false;  // already down: the first press keeps the pointer
    UiElement* hitElement = HitTest(screen);
    GameObject* hit = hitElement ? &hitElement->gameObject() : nullptr;
    if (pointerId >= 0) pointers_[si].position = screen;  // a touch starts here: no movement yet
    PointerEvent e = MakeEvent(pointers_[si], screen, hit);
    // MakeEvent copied the position of the previous press, so this one replaces it.
    e.pressPosition = screen;
    UpdateHover(si, hit, e);

    // Taken only after UpdateHover: its handlers may add a pointer and move the states in memory.
    PointerState& st = pointers_[si];
    st.pressed = true;
    st.dragging = false;
    st.eligibleForClick = true;
    st.pressPosition = screen;
    GameObject* press = HandlerObject(hit, kPointerDown);
    // An object that handles clicks but not presses can still capture the press, which it needs to
    // get its click on release.
    if (!press) press = HandlerObject(hit, kPointerClick);
    GameObject* drag = HandlerObject(hit, kPointerDrag);
    // Captured before the send, so a handler for the press already finds its object in
    // PressedObject.
    st.press = press;
    st.drag = drag;
    bool reached = Send(press, kPointerDown, e);
    // True also when an object was captured without getting a press event, as with one that
    // handles only clicks or drags.
    return reached || press || drag;
}

bool UiSystem::PointerMove(int pointerId, Vector2 screen) {
    size_t si = StateIndex(pointerId);
    UiElement* hitElement = HitTest(screen);
    GameObject* hit = hitElement ? &hitElement->gameObject() : nullptr;
    PointerEvent e = MakeEvent(pointers_[si], screen, hit);
    UpdateHover(si, hit, e);

    PointerState& st = pointers_[si];
    GameObject* drag = st.drag.Get();
    if (!st.pressed || !drag) return false;
    if (!st.dragging) {
        // With the default threshold of 10, a press at (100, 100) and a move to (106, 108) is
        // exactly 10 pixels and starts the drag. Once started, the distance is no longer checked.
        if ((screen - st.pressPosition).Magnitude() < dragThreshold) return false;
        st.dragging = true;
        e.dragging = true;
        // When the same object holds press and drag, it keeps the press and can still be clicked
        // on release.
        if (GameObject* press = st.press.Get(); press != drag) {
            st.press = nullptr;
            st.eligibleForClick = false;
            Send(press, kPointerUp, e);
        }
    }
    return Send(drag, kPointerDrag, e);
}

bool UiSystem::PointerUp(int pointerId, Vector2 screen, bool canceled) {
    size_t si = StateIndex(pointerId);
    UiElement* hitElement = HitTest(screen);
    GameObject* hit = hitElement ? &hitElement->gameObject() : nullptr;
    PointerEvent e = MakeEvent(pointers_[si], screen, hit);
    e.canceled = canceled;
    const bool touch = pointerId >= 0;
    if (!touch) UpdateHover(si, hit, e);

    PointerState& st = pointers_[si];
    if (!st.pressed) return false;
    // Everything needed is copied out and the state cleared before sending, so a handler that
    // starts a new press on this id does not have it wiped afterwards.
    GameObject* press = st.press.Get();
    GameObject* drag = st.drag.Get();
    bool dragging = st.dragging;
    bool eligible = st.eligibleForClick;
    st.pressed = false;
    st.dragging = false;
    st.eligibleForClick = false;
    st.press = nullptr;
    st.drag = nullptr;

    bool reached = false;
    if (press) {
        reached |= Send(press, kPointerUp, e);
        // The click handler is looked up again from the release point, so pressing one child of a
        // button and releasing over another still clicks it.
        if (eligible && HandlerObject(hit, kPointerClick) == press) reached |= Send(press, kPointerClick, e);
    } else if (drag && dragging) {
        reached |= Send(drag, kPointerUp, e);
    }
    // The index is looked up afresh because the handlers above may have changed the list.
    if (touch) UpdateHover(StateIndex(pointerId), nullptr, e);
    return reached;
}

}  // namespace rf
