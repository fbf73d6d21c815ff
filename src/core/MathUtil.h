#pragma once
// Scalar helpers shared by every subsystem.
#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kFloatMax = std::numeric_limits<float>::max();  // 3.4028235e38

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float InverseLerp(float a, float b, float v) { return a != b ? std::clamp((v - a) / (b - a), 0.0f, 1.0f) : 0.0f; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Moves `current` towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees to [0, 360).
inline float WrapAngle360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle180(float deg) {
    float r = WrapAngle360(deg);
    return r > 180.0f ? r - 360.0f : r;
}
// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) { return WrapAngle180(target - current); }

}  // namespace rf
