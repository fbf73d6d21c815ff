#include "platform/desktop/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from `p` (inside or on the unit square) at `angle` radians leaves the square.
Vector2 Exit(Vector2 p, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    const float inf = std::numeric_limits<float>::infinity();
    float tx = dx > 1e-6f ? (1.0f - p.x) / dx : dx < -1e-6f ? -p.x / dx : inf;
    float ty = dy > 1e-6f ? (1.0f - p.y) / dy : dy < -1e-6f ? -p.y / dy : inf;
    float t = std::min(tx, ty);
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

// A sector around `pivot` from `start` radians through `sweep` radians (negative = clockwise).
void Sector(Vector2 pivot, float start, float sweep, std::vector<Vector2>& out) {
    out.push_back(pivot);
    out.push_back(Exit(pivot, start));
    // Corners passed on the way are where the boundary turns.
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float progress[4];
    int order[4], n = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 d{corners[i].x - pivot.x, corners[i].y - pivot.y};
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) - start;
        if (sweep < 0) a = -a;
        a = std::fmod(a, 2.0f * kPi);
        if (a < 0) a += 2.0f * kPi;
        if (a > 1e-5f && a < std::fabs(sweep) - 1e-5f) {
            progress[i] = a;
            order[n++] = i;
        }
    }
    for (int i = 1; i < n; ++i)  // at most four: insertion sort by progress
        for (int j = i; j > 0 && progress[order[j]] < progress[order[j - 1]]; --j) std::swap(order[j], order[j - 1]);
    for (int i = 0; i < n; ++i) out.push_back(corners[order[i]]);
    out.push_back(Exit(pivot, start + sweep));
}

}  // namespace

void FillPolygon(FillMethod method, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    out.clear();
    float f = std::clamp(amount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = origin == 1 ? 1.0f - f : 0.0f, x1 = origin == 1 ? 1.0f : f;
            out = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
            return;
        }
        case FillMethod::Vertical: {
            float y0 = origin == 1 ? 1.0f - f : 0.0f, y1 = origin == 1 ? 1.0f : f;
            out = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
            return;
        }
        case FillMethod::Radial360: {
            if (f >= 1.0f) {
                out = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
                return;
            }
            // Bottom, right, top, left: straight down is -90 degrees, each next origin a quarter on.
            float start = -0.5f * kPi + static_cast<float>(origin) * 0.5f * kPi;
            Sector({0.5f, 0.5f}, start, (clockwise ? -1.0f : 1.0f) * f * 2.0f * kPi, out);
            return;
        }
        case FillMethod::Radial180: {
            // Pivot at the middle of the origin edge; the sweep starts along that edge.
            const Vector2 pivots[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
            const float inward[4] = {0.5f * kPi, kPi, -0.5f * kPi, 0.0f};
            float start = inward[origin] + (clockwise ? 0.5f * kPi : -0.5f * kPi);
            Sector(pivots[origin], start, (clockwise ? -1.0f : 1.0f) * f * kPi, out);
            return;
        }
        case FillMethod::Radial90: {
            // Corners bottom-left, top-left, top-right, bottom-right. `first` is the direction of
            // the corner's edge from which a counter-clockwise sweep starts; the other edge lies a
            // quarter turn further on, and a clockwise sweep starts there.
            const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float first[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
            float start = first[origin] + (clockwise ? 0.5f * kPi : 0.0f);
            Sector(pivots[origin], start, (clockwise ? -1.0f : 1.0f) * f * 0.5f * kPi, out);
            return;
        }
    }
}

}  // namespace rf
