/*
 * Turns shapes into pixel coverage and blends them into one float colour buffer. Each shape method
 * works out a bounding box and an inside test in side fractions, then hands both to Fill, which
 * does the sampling and is shared by painting and erasing. Calls take effect at once and in order,
 * so later shapes cover earlier ones and an erase cuts only what is already there. Pixels converts
 * the buffer to bytes and leaves it unchanged.
 */
#include "platform/desktop/ui/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265f;

// Projects the point onto the segment and clamps t to its ends, which is what gives strokes their
// round caps. With a = (0,0), b = (1,0) and the point (1.5,0), t goes from 1.5 to 1 and the
// distance is 0.5. A segment of no length keeps t = 0, so it measures to a and a stroke becomes a
// dot.
float SegmentDistance(float x, float y, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.0f ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}
}  // namespace

// side_ must stay declared before px_, because the buffer size is computed from the already
// clamped side_.
VectorCanvas::VectorCanvas(int side) : side_(std::max(side, 1)), px_(static_cast<size_t>(side_) * side_, Color::Clear()) {}

void VectorCanvas::Clear(Color c) { std::fill(px_.begin(), px_.end(), c); }

void VectorCanvas::Fill(Vector2 min, Vector2 max, const Inside& inside, Color colour, bool erase) {
    const float s = static_cast<float>(side_);
    // The box is widened by a pixel and cut to the picture, so shapes may reach past the edges;
    // one wholly outside leaves an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x * s)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y * s)) - 1);
    const int x1 = std::min(side_ - 1, static_cast<int>(std::ceil(max.x * s)) + 1);
    const int y1 = std::min(side_ - 1, static_cast<int>(std::ceil(max.y * s)) + 1);
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside((px + (sx + 0.5f) / kSamples) / s, (py + (sy + 0.5f) / kSamples) / s) ? 1 : 0;
            if (hits == 0) continue;
            const float cover = static_cast<float>(hits) / (kSamples * kSamples);
            Color& d = px_[static_cast<size_t>(py) * side_ + px];
            if (erase) {
                // Only alpha shrinks: 8 of 16 hits halve it, and the colour stays for the
                // remaining part.
                d.a *= 1.0f - cover;
                continue;
            }
            // Straight-alpha "over": the colours are weighted by alpha and divided by the
            // resulting alpha. An opaque colour at cover 0.5 on a clear pixel gives a = out = 0.5
            // and keeps its full colour; on an opaque pixel out is 1 and the two mix evenly.
            const float a = colour.a * cover;
            const float out = a + d.a * (1.0f - a);
            // A fully transparent result would divide by zero below.
            if (out <= 0.0f) continue;
            d.r = (colour.r * a + d.r * d.a * (1.0f - a)) / out;
            d.g = (colour.g * a + d.g * d.a * (1.0f - a)) / out;
            d.b = (colour.b * a + d.b * d.a * (1.0f - a)) / out;
            d.a = out;
        }
}

void VectorCanvas::Circle(Vector2 c, float r, Color colour) {
    Fill({c.x - r, c.y - r}, {c.x + r, c.y + r},
         [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; }, colour);
}

void VectorCanvas::Ring(Vector2 c, float r, float width, Color colour, float from, float to) {
    const float lo = r - width * 0.5f, hi = r + width * 0.5f;
    const bool whole = to - from >= 360.0f;
    Fill({c.x - hi, c.y - hi}, {c.x + hi, c.y + hi},
         [=](float x, float y) {
             const float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
             if (d2 < lo * lo || d2 > hi * hi) return false;
             if (whole) return true;
             // atan2 gives -180 to 180, so the angle is moved into [from, from + 360) before the
             // comparison. For an arc from 300 to 420, a point at 30 becomes 390 and is painted.
             float deg = std::atan2(y - c.y, x - c.x) * 180.0f / kPi;
             while (deg < from) deg += 360.0f;
             while (deg >= from + 360.0f) deg -= 360.0f;
             return deg <= to;
         },
         colour);
}

void VectorCanvas::RoundRect(Vector2 min, Vector2 max, float radius, Color colour) {
    Fill(min, max,
         [=](float x, float y) {
             if (x < min.x || x > max.x || y < min.y || y > max.y) return false;
             // The nearest point of the rectangle shrunk by radius; only near corners does the
             // distance to it curve the edge. The radius must not exceed half the shorter side, or
             // clamp gets its bounds reversed.
             const float cx = std::clamp(x, min.x + radius, max.x - radius);
             const float cy = std::clamp(y, min.y + radius, max.y - radius);
             return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
         },
         colour);
}

void VectorCanvas::Polygon(const std::vector<Vector2>& points, Color colour) {
    if (points.size() < 3) return;
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Fill(lo, hi,
         [&points](float x, float y) {
             bool in = false;
             for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                 const Vector2 a = points[i], b = points[j];
                 // Each edge crossed to the right of the sample flips the result. The first test
                 // skips horizontal edges, so the divisor is never zero.
                 if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
             }
             return in;
         },
         colour);
}

void VectorCanvas::Line(Vector2 a, Vector2 b, float width, Color colour) {
    const float h = width * 0.5f;
    Fill({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h}, {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
         [=](float x, float y) { return SegmentDistance(x, y, a, b) <= h; }, colour);
}

void VectorCanvas::Polyline(std::initializer_list<Vector2> points, float width, Color colour) {
    // One fill for the whole stroke, so joints are not painted twice.
    std::vector<Vector2> p(points);
    if (p.size() < 2) return;
    const float h = width * 0.5f;
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Fill({lo.x - h, lo.y - h}, {hi.x + h, hi.y + h},
         [&p, h](float x, float y) {
             // Stops at the first segment in reach, so a sample near a joint counts once.
             for (size_t i = 0; i + 1 < p.size(); ++i)
                 if (SegmentDistance(x, y, p[i], p[i + 1]) <= h) return true;
             return false;
         },
         colour);
}

void VectorCanvas::EraseCircle(Vector2 c, float r) {
    Fill({c.x - r, c.y - r}, {c.x + r, c.y + r},
         [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; }, Color::Clear(), true);
}

void VectorCanvas::EraseLine(Vector2 a, Vector2 b, float width) {
    const float h = width * 0.5f;
    Fill({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h}, {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
         [=](float x, float y) { return SegmentDistance(x, y, a, b) <= h; }, Color::Clear(), true);
}

std::vector<uint8_t> VectorCanvas::Pixels() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        // Clamping keeps the rounded value within a byte; 0.5 becomes 128.
        out[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        out[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        out[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
        out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

}  // namespace rf
