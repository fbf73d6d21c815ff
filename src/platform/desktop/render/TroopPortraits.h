#pragma once
// Portraits of the troops for the interface, rendered at start from their templates: each model
// (an object tree of ShapeRenderers, as a troop template is) is copied shape by shape into a world
// of its own, dressed in the blue team's colour, seen from a three-quarter front view (the model
// faces +z) that frames it whole, and drawn on a plain background into a square picture. Only the
// shapes are copied, so no game component of the template runs.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"

namespace rf {

class GameObject;
class RenderTarget;
class Renderer;
class UiDrawer;

class TroopPortraits {
public:
    static constexpr int kSide = 128;

    // Renders one model into `rgba` (side x side, rows from the top down). Needs the renderer's
    // GL context current; false when the target cannot be made.
    static bool Render(Renderer& renderer, RenderTarget& target, const GameObject& model, Color background, int side,
                       std::vector<uint8_t>& rgba);
    // Renders every (army name, model) and registers it with the drawer as "troop/<name>";
    // returns how many were registered.
    static int RegisterAll(Renderer& renderer, UiDrawer& drawer, std::span<const std::pair<std::string, const GameObject*>> models,
                           Color background);
};

}  // namespace rf
