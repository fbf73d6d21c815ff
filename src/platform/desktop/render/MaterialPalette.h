#pragma once
// The colour of every material slot: the team slot takes blue for the player's side and red for
// the other; a team shape on no unit takes `teamNone`. The fire and glowing paint slots glow (they
// ignore the light).
#include <array>

#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Color.h"

namespace rf {

enum class TeamColor : uint8_t { None, Blue, Red };

struct MaterialPalette {
    Color teamBlue{0.16f, 0.36f, 0.92f};
    Color teamRed{0.88f, 0.16f, 0.12f};
    Color teamNone{0.70f, 0.70f, 0.70f};
    // Indexed by MaterialSlot; the Team, Paint and PaintGlow entries are unused (the team colours
    // above and each shape's own paint apply).
    std::array<Color, kMaterialSlotCount> slots{{
        {1.0f, 1.0f, 1.0f},     // Team
        {0.93f, 0.74f, 0.58f},  // Skin
        {0.64f, 0.67f, 0.72f},  // Metal
        {0.55f, 0.37f, 0.20f},  // Wood
        {0.45f, 0.29f, 0.16f},  // Leather
        {0.86f, 0.82f, 0.70f},  // Cloth
        {0.56f, 0.55f, 0.52f},  // Stone
        {0.96f, 0.78f, 0.24f},  // Gold
        {0.13f, 0.13f, 0.15f},  // Dark
        {1.00f, 0.55f, 0.12f},  // Fire
        {0.34f, 0.50f, 0.62f},  // TintBlue
        {0.62f, 0.46f, 0.32f},  // TintRed
        {1.0f, 1.0f, 1.0f},     // Paint
        {1.0f, 1.0f, 1.0f},     // PaintGlow
    }};

    Color ColorOf(MaterialSlot slot, TeamColor team) const {
        if (slot == MaterialSlot::Team) return team == TeamColor::Blue ? teamBlue : team == TeamColor::Red ? teamRed : teamNone;
        return slots[static_cast<size_t>(slot)];
    }
    static bool Glows(MaterialSlot slot) { return slot == MaterialSlot::Fire || slot == MaterialSlot::PaintGlow; }
};

}  // namespace rf
