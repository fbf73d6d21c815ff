#pragma once
// The percents and upgrade price of one stat level of a troop type. Percents are of the type's
// base stats (100 = unchanged); `price` is the gems it costs to go from this level to the next
// and is never charged on the highest level.
#include <cstdint>

namespace rf {

struct StatsValues {
    float healthPercent = 100.0f;
    float damagePercent = 100.0f;
    float attackSpeedPercent = 100.0f;
    float movementSpeedPercent = 100.0f;
    int32_t price = 0;

    bool operator==(const StatsValues&) const = default;
};

}  // namespace rf
