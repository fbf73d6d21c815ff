/*
 * Resolves slash-separated paths to objects and names what kind of object was found. The first
 * segment goes through the element map, while the later ones search the object tree, so only the
 * first has to be a key of that map.
 */
#include "screens/layout/HolderLayout.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rf {

namespace {
// Depth first: a child's whole subtree is searched before its next sibling, so a match deep under
// the first child wins over a second child of that name.
GameObject* FindBelow(const Transform& t, std::string_view name) {
    for (const Transform* child : t.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

const HolderLayout::Entry* HolderLayout::FindElement(std::string_view name) const {
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : &it->second;
}

GameObject* HolderLayout::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    const Entry* e = FindElement(first);
    GameObject* at = e ? e->object : nullptr;
    // For "A/B/C", A comes from the map, then the path shrinks to "B/C" and to "C", each searched
    // below the last object found. A miss makes `at` null and ends the loop.
    while (at && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        at = FindBelow(at->transform(), path.substr(0, slash));
    }
    return at;
}

std::string HolderLayout::KindAt(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go) return "missing";
    // Compared by object, not by name, so a longer path to a file element still gets the file's
    // kind.
    for (const auto& [name, entry] : elements)
        if (entry.object == go) return std::string(LayoutKindName(entry.element->kind));
    // Controls are tested before Image because a built button or toggle carries a background Image
    // too.
    if (go->GetComponent<Button>()) return "button";
    if (go->GetComponent<Toggle>()) return "toggle";
    if (go->GetComponent<Slider>()) return "slider";
    if (go->GetComponent<ScrollView>()) return "scroll";
    if (go->GetComponent<Text>()) return "text";
    if (go->GetComponent<Image>()) return "image";
    if (go->GetComponent<UiElement>()) return "panel";
    return "object";
}

}  // namespace rf
