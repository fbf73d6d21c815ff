#pragma once
// How the world looks as a record: sky, fog, ground, light, the looks of the shared troop
// materials and a tally of the scenery shown. The game writes it (the battlefield design shown,
// the troop materials of that design); renderers only read it, and a world without one (or with
// nothing written) is drawn with the renderer's own settings. Headless runs keep it as data, so
// tests read what a picture would show without drawing one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Vector3.h"
#include "platform/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Color.h"

namespace rf {

// A sky dome: a gradient from the colour straight up to the colour at the horizon, with a sun
// disc of `sunSize` degrees across and a glow around it of strength `glow` (0: none).
struct SkyLook {
    Color zenith{0.30f, 0.50f, 0.85f};
    Color horizon{0.70f, 0.80f, 0.90f};
    Vector3 sunDirection{-0.45f, 0.8f, -0.35f};  // towards the sun
    Color sunColor{1.0f, 0.95f, 0.80f};
    float sunSize = 2.0f;
    float glow = 0.3f;
    bool operator==(const SkyLook&) const = default;
};

// Fog colour as bytes (red, green, blue, alpha) and its density (exponential squared, 0: none).
struct FogLook {
    std::array<uint8_t, 4> color{168, 194, 219, 255};
    float density = 0.004f;
    bool operator==(const FogLook&) const = default;
};

struct GroundLook {
    Color color{0.36f, 0.55f, 0.25f};
    float checker = 0.06f;  // darkening of every other 4 by 4 square
    bool operator==(const GroundLook&) const = default;
};

struct LightLook {
    Vector3 direction{0.45f, -0.8f, 0.35f};  // the way the light travels
    Color color{0.95f, 0.92f, 0.85f};
    Color ambientSky{0.42f, 0.46f, 0.55f};
    Color ambientGround{0.30f, 0.28f, 0.24f};
    bool operator==(const LightLook&) const = default;
};

// How many props of one kind the scenery shown holds.
struct PropTally {
    std::string kind;
    int count = 0;
    bool operator==(const PropTally&) const = default;
};

class WorldLook final : public WorldSystem {
public:
    static constexpr int kOrder = 950;
    explicit WorldLook(World& world) : WorldSystem(world) {}
    int Order() const override { return kOrder; }

    bool written = false;   // false: renderers use their own settings
    std::string design;     // the name of the scenery shown
    SkyLook sky;
    FogLook fog;
    GroundLook ground;
    LightLook light;
    // The look of each material slot that has one (the shared troop materials: cloth, leather,
    // metal, wood ...); slots without one keep the renderer's colours. Team colours are never here.
    std::array<std::optional<Color>, kMaterialSlotCount> materials{};
    std::vector<PropTally> props;

    // Fog colour bytes as display colour channels (0 to 255 mapped to 0 to 1).
    Color FogColor() const { return Color::FromBytes(fog.color[0], fog.color[1], fog.color[2], fog.color[3]); }
    // The tally of one kind (0 when the scenery has none).
    int PropCount(const std::string& kind) const {
        for (const PropTally& p : props)
            if (p.kind == kind) return p.count;
        return 0;
    }
};

}  // namespace rf
