#pragma once
// One battlefield design as its data file gives it (data/environments/<Name>.json): the sky, fog,
// ground and light, the looks of the shared troop materials on it, and its props. Props are laid
// out once, when the file is read: listed ones where they stand, scattered ones by a generator
// with the entry's own seed (never the world's random source), so every run builds the same
// scenery.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelDesign.h"
#include "platform/render/WorldLook.h"

namespace rf {

// One prop: its kind (PropKinds), where it stands on the ground, its turn about y in degrees and
// its scale; `size` stretches flat marks (length along x, width along z); `color`, when given,
// repaints its main part (a mark, a tree's leaves, a banner's cloth).
struct PropPlacement {
    std::string kind;
    float x = 0.0f, z = 0.0f;
    float yaw = 0.0f;
    float scale = 1.0f;
    float sizeX = 1.0f, sizeZ = 1.0f;
    std::optional<Color> color;
};

struct EnvironmentDesign {
    LevelDesign design = LevelDesign::None;
    SkyLook sky;
    FogLook fog;
    GroundLook ground;
    LightLook light;
    std::array<std::optional<Color>, kMaterialSlotCount> materials{};  // troop material looks on this field
    std::vector<PropPlacement> props;
};

// Every design, indexed by the value of LevelDesign (entry 0 is the main menu's backdrop).
struct EnvironmentsContent {
    std::array<std::optional<EnvironmentDesign>, 7> designs;
    const EnvironmentDesign* Find(LevelDesign d) const {
        const auto i = static_cast<size_t>(d);
        return i < designs.size() && designs[i] ? &*designs[i] : nullptr;
    }
};

}  // namespace rf
