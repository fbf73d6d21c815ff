#pragma once
// Battlefield designs a level can be fought on. The names double as data names in level files.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

enum class LevelDesign : int32_t { None = 0, Forest = 1, Icy = 2, Island = 3, Volcano = 4, AncientGreece = 5, Epic = 6 };

inline constexpr std::string_view kLevelDesignNames[] = {"None", "Forest", "Icy", "Island", "Volcano", "AncientGreece", "Epic"};

inline std::string_view LevelDesignName(LevelDesign d) {
    const auto i = static_cast<int32_t>(d);
    return i >= 0 && i < 7 ? kLevelDesignNames[i] : std::string_view("None");
}

inline std::optional<LevelDesign> ParseLevelDesign(std::string_view name) {
    for (int32_t i = 0; i < 7; ++i)
        if (kLevelDesignNames[i] == name) return static_cast<LevelDesign>(i);
    return std::nullopt;
}

}  // namespace rf
