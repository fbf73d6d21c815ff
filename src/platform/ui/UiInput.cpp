/*
 * Looks up interface objects by walking the trees under the root canvases, and passes pointer
 * events on to UiSystem. A lookup runs through VisitAll, Visit and MatchesPath. Click and
 * SetToggle also require a control that can react, then call its Press directly, with no hit test
 * or pointer state involved. Nothing is kept here between calls.
 */
#include "platform/ui/UiInput.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace rf {

namespace {

// Whether the object's name and its ancestors' names end with the path "A/B/C".
bool MatchesPath(const GameObject& go, std::string_view path) {
    const Transform* t = &go.transform();
    // Compares from the last segment upwards: for "Shop/Back_Btn" the object must be "Back_Btn"
    // and its parent "Shop". Running out of parents with segments left is a mismatch, and an empty
    // path matches any object.
    while (!path.empty()) {
        if (!t) return false;
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (t->gameObject().name() != last) return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        t = t->parent();
    }
    return true;
}

// Pre-order over every object under the root canvases; stops when `f` returns true.
template <class F>
bool Visit(const Transform& t, F& f) {
    if (f(t.gameObject())) return true;
    for (const Transform* child : t.children())
        if (Visit(*child, f)) return true;
    return false;
}

// A true from the callback ends the whole search, not just the walk of the current canvas.
template <class F>
void VisitAll(World& world, F&& f) {
    std::vector<Canvas*> roots;
    world.system<UiSystem>().RootCanvases(roots);
    for (Canvas* c : roots)
        if (Visit(c->transform(), f)) return;
}

}  // namespace

// The first control of type T on an object of that name or path that takes a player's click.
template <class T>
T* FirstTaking(World& world, std::string_view nameOrPath) {
    T* target = nullptr;
    VisitAll(world, [&](GameObject& go) {
        if (!MatchesPath(go, nameOrPath)) return false;
        T* s = go.GetComponent<T>();
        // False keeps the walk going, so a match that cannot react does not hide a later one that
        // can.
        if (!s || !s->ReceivesPointer() || !s->IsInteractable()) return false;
        target = s;
        return true;
    });
    return target;
}

bool UiInput::Click(World& world, std::string_view nameOrPath) {
    Selectable* target = FirstTaking<Selectable>(world, nameOrPath);
    return target && target->Press();
}

bool UiInput::SetToggle(World& world, std::string_view nameOrPath, bool on) {
    Toggle* target = FirstTaking<Toggle>(world, nameOrPath);
    // A first match already in the wanted state ends the call; no other toggle is tried.
    if (!target || target->isOn() == on) return false;
    target->Press();
    // Read back from the toggle, since what Press returns is not the state reached.
    return target->isOn() == on;
}

GameObject* UiInput::Find(World& world, std::string_view nameOrPath) {
    GameObject* found = nullptr;
    VisitAll(world, [&](GameObject& go) {
        if (!MatchesPath(go, nameOrPath)) return false;
        found = &go;
        return true;
    });
    return found;
}

UiElement* UiInput::HitTest(World& world, Vector2 screen) { return world.system<UiSystem>().HitTest(screen); }

bool UiInput::PointerDown(World& world, int pointerId, Vector2 screen) {
    return world.system<UiSystem>().PointerDown(pointerId, screen);
}

bool UiInput::PointerMove(World& world, int pointerId, Vector2 screen) {
    return world.system<UiSystem>().PointerMove(pointerId, screen);
}

bool UiInput::PointerUp(World& world, int pointerId, Vector2 screen) {
    return world.system<UiSystem>().PointerUp(pointerId, screen);
}

bool UiInput::Tap(World& world, int pointerId, Vector2 screen) {
    // Two separate statements, so the release is sent even when the press reached nothing; a
    // short-circuited call would leave the pointer pressed.
    bool down = PointerDown(world, pointerId, screen);
    bool up = PointerUp(world, pointerId, screen);
    return down || up;
}

}  // namespace rf
