#pragma once
// An axis-aligned rectangle given by its corners, x right and y up. Contains counts the minimum
// edges in and the maximum edges out, so two rectangles that share an edge never both hold a point.
#include "core/Vector2.h"

namespace rf {

struct Rect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr float width() const { return xMax - xMin; }
    constexpr float height() const { return yMax - yMin; }
    constexpr Vector2 min() const { return {xMin, yMin}; }
    constexpr Vector2 max() const { return {xMax, yMax}; }
    constexpr Vector2 size() const { return {xMax - xMin, yMax - yMin}; }
    constexpr Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
};

}  // namespace rf
