/*
 * Keeps one program-wide table of layer names and looks it up in both directions. Built-in names
 * are filled in on first use, and unnamed layers hold an empty string.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace rf {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // A static string lets the returned reference outlive the call.
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return;
    auto& names = Names();
    // Clearing first keeps names unique: naming layer 8 "Water" leaves layer 4 unnamed.
    if (!name.empty())
        for (auto& n : names)
            if (n == name) n.clear();
    names[static_cast<size_t>(layer)] = std::string(name);
}

}  // namespace rf
