#pragma once
// The battlefield's placement area: -kBattleBoundsX < x < kBattleBoundsX and |z| < kBattleBoundsZ,
// split at x = 0. A point with x < 0 is on the blue half; any other (x = 0 included) is red.
#include <cmath>

namespace rf {

inline constexpr float kBattleBoundsX = 70.0f;
inline constexpr float kBattleBoundsZ = 50.0f;

// Strictly inside the placement area.
inline bool InsideBattleBounds(float x, float z) {
    return std::fabs(x) < kBattleBoundsX && std::fabs(z) < kBattleBoundsZ;
}
// The side a unit standing at x belongs to.
inline bool IsBlueSide(float x) { return x < 0.0f; }

}  // namespace rf
