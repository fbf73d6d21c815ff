#pragma once
// Physics layer names and layer masks. There are 32 layers; a mask has bit `1 << layer` set for
// each layer it contains. Layer names are configuration of the whole program (like a project's
// layer table): the built-in ones are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
// and 5 "UI"; the game names its own layers at start-up with SetLayerName. Which layers touch which
// is a setting of each PhysicsWorld.
#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

struct LayerMask {
    uint32_t value = 0;

    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast": what ray casts search by default.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u); }

    // Layer index of a name; -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer; empty for unnamed layers and indices out of range.
    static const std::string& LayerToName(int layer);
    // Names a layer (0-31); an empty name clears it. Another layer with the same name loses it.
    static void SetLayerName(int layer, std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    template <class... Names>
    static uint32_t GetMask(Names... names) {
        return (0u | ... | LayerBit(NameToLayer(std::string_view(names))));
    }

private:
    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace rf
