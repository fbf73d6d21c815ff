#pragma once
// The six troop categories of the army set-up screen, each a tab with its own panel of troop
// toggles. Written in the roster file in lower case ("melee" ... "epic").
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rf {

enum class TroopCategory { Melee, Ranged, Cavalry, Heavy, Special, Epic };

inline constexpr std::array<std::string_view, 6> kTroopCategoryNames{"melee",   "ranged",  "cavalry",
                                                                     "heavy",   "special", "epic"};

constexpr std::string_view TroopCategoryName(TroopCategory category) {
    return kTroopCategoryNames[static_cast<std::size_t>(category)];
}

constexpr std::optional<TroopCategory> ParseTroopCategory(std::string_view name) {
    for (std::size_t i = 0; i < kTroopCategoryNames.size(); ++i) {
        if (kTroopCategoryNames[i] == name) return static_cast<TroopCategory>(i);
    }
    return std::nullopt;
}

}  // namespace rf
