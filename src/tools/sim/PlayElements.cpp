#include "tools/sim/PlayElements.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace rf::sim {

namespace {

// Whether the object is named by the last part of `name` and the parts before it name ancestors,
// each above the next (not necessarily the direct parent).
bool Matches(const GameObject& go, std::string_view name) {
    size_t slash = name.rfind('/');
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (go.name() != last) return false;
    const Transform* t = go.transform().parent();
    while (slash != std::string_view::npos) {
        name = name.substr(0, slash);
        slash = name.rfind('/');
        last = slash == std::string_view::npos ? name : name.substr(slash + 1);
        while (t && t->gameObject().name() != last) t = t->parent();
        if (!t) return false;
        t = t->parent();
    }
    return true;
}

bool IsDrawn(const GameObject& go) {
    const UiElement* e = go.GetComponent<UiElement>();
    return e && e->IsDrawn();
}

// Pre-order; stops at the first drawn match, remembering the first match of all.
bool Visit(const Transform& t, std::string_view name, GameObject*& first, GameObject*& drawn) {
    GameObject& go = t.gameObject();
    if (Matches(go, name)) {
        if (!first) first = &go;
        if (IsDrawn(go)) {
            drawn = &go;
            return true;
        }
    }
    for (const Transform* child : t.children())
        if (Visit(*child, name, first, drawn)) return true;
    return false;
}

}  // namespace

PlayElement FindPlayElement(World& world, std::string_view name) {
    std::vector<Canvas*> roots;
    world.system<UiSystem>().RootCanvases(roots);
    // Draw order is back to front; a player sees the front one.
    GameObject *first = nullptr, *drawn = nullptr;
    for (auto it = roots.rbegin(); it != roots.rend() && !drawn; ++it) Visit((*it)->transform(), name, first, drawn);
    PlayElement found;
    found.object = drawn ? drawn : first;
    found.drawn = drawn != nullptr;
    if (const UiElement* e = found.object ? found.object->GetComponent<UiElement>() : nullptr) found.centre = e->ScreenRect().center();
    return found;
}

bool TakesTap(World& world, const PlayElement& element) {
    if (!element.object || !element.drawn) return false;
    if (const Selectable* control = element.object->GetComponent<Selectable>(); control && !control->IsInteractable()) return false;
    const UiElement* hit = world.system<UiSystem>().HitTest(element.centre);
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == element.object) return true;
    return false;
}

}  // namespace rf::sim
