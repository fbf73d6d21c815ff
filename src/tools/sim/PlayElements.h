#pragma once
// Interface elements as play scripts name them: "B" is any element named B, "A/B" the element B
// anywhere below an element named A, and "A/B/C" goes on down. Several elements may answer to a
// name (each screen has its own back button); a drawn one is taken, from the frontmost layer that
// holds one.
#include <string_view>

#include "core/Vector2.h"

namespace rf {

class GameObject;
class UiElement;
class World;

namespace sim {

struct PlayElement {
    GameObject* object = nullptr;  // null: no element has that name
    bool drawn = false;            // the element is on screen (at any opacity)
    Vector2 centre;                // its centre in screen pixels (origin bottom left)
};

// The named element under the world's root canvases: the first drawn one, else the first one.
PlayElement FindPlayElement(World& world, std::string_view name);
// Whether a tap at the element's centre would reach it: the hit test finds it (or an element
// below it) on top there, and its control, if it has one, can be used.
bool TakesTap(World& world, const PlayElement& element);

}  // namespace sim
}  // namespace rf
