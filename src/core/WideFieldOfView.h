#pragma once
// Cameras are set up for a 16:9 view. On a narrower screen (portrait) the same vertical field of
// view would cut off the sides of the field; this is the vertical field of view that keeps the
// horizontal one a 16:9 screen has. Wider screens keep `fieldOfView` (they see more at the sides).
#include <cmath>

namespace rf {

// The view cameras' vertical field of view on a 16:9 screen.
inline constexpr float kViewFieldOfView = 60.0f;

inline float WideFieldOfView(float fieldOfView, float aspect) {
    constexpr float kWide = 16.0f / 9.0f;
    if (!(aspect > 0.0f) || aspect >= kWide) return fieldOfView;
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    return 2.0f * std::atan(std::tan(fieldOfView * kDeg * 0.5f) * kWide / aspect) / kDeg;
}

}  // namespace rf
