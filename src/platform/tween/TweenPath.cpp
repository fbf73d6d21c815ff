/*
 * Turns a list of points into a table of running distances, then maps a distance back to a
 * position. Build fills the table at even steps of the segment parameter; PointAt searches it,
 * turns the hit into a segment and a parameter, and lets SegmentPoint evaluate them. The table
 * fits only the points and type of the latest Build, so PointAt depends on that call.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace rf {

void TweenPath::Clear() {
    points_.clear();
    cumulative_.clear();
}

void TweenPath::Build(PathType type) {
    type_ = type;
    cumulative_.clear();
    if (points_.empty()) return;
    const int segments = static_cast<int>(points_.size()) - 1;
    const int k = SamplesPerSegment();
    // One entry per sample plus the leading 0: three points give 2 * 1 + 1 = 3 entries when linear
    // and 2 * 64 + 1 = 129 when curved. A single point leaves just the 0.
    cumulative_.reserve(static_cast<size_t>(segments * k + 1));
    cumulative_.push_back(0.0f);
    float total = 0.0f;
    for (int seg = 0; seg < segments; ++seg) {
        Vector3 prev = points_[static_cast<size_t>(seg)];
        for (int j = 1; j <= k; ++j) {
            Vector3 p = j == k ? points_[static_cast<size_t>(seg) + 1]
                               : SegmentPoint(seg, static_cast<float>(j) / static_cast<float>(k), nullptr);
            total += Vector3::Distance(prev, p);
            cumulative_.push_back(total);
            prev = p;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int seg, float u, Vector3* derivative) const {
    const size_t i = static_cast<size_t>(seg);
    const Vector3 p1 = points_[i], p2 = points_[i + 1];
    if (type_ == PathType::Linear) {
        if (derivative) *derivative = p2 - p1;
        return u >= 1.0f ? p2 : p1 + (p2 - p1) * u;
    }
    const Vector3 p0 = i == 0 ? p1 * 2.0f - p2 : points_[i - 1];
    const Vector3 p3 = i + 2 >= points_.size() ? p2 * 2.0f - p1 : points_[i + 2];
    // Twice the coefficients of u, u^2 and u^3; the factor 0.5 below halves them.
    const Vector3 b = p2 - p0;
    const Vector3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 d = p1 * 3.0f - p0 - p2 * 3.0f + p3;
    if (derivative) *derivative = (b + c * (2.0f * u) + d * (3.0f * u * u)) * 0.5f;
    if (u <= 0.0f) return p1;
    if (u >= 1.0f) return p2;
    return p1 + (b * u + c * (u * u) + d * (u * u * u)) * 0.5f;
}

Vector3 TweenPath::PointAt(float distance, Vector3* direction) const {
    if (points_.empty()) {
        if (direction) *direction = Vector3{};
        return Vector3{};
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments == 0 || length() <= 0.0f) {
        if (direction) *direction = Vector3{};
        return points_.front();
    }
    const int k = SamplesPerSegment();
    if (distance >= length()) {
        // The last segment of non-zero length gives the arrival direction.
        int last = static_cast<int>(cumulative_.size()) - 1;
        while (last > 0 && cumulative_[static_cast<size_t>(last - 1)] >= cumulative_[static_cast<size_t>(last)]) --last;
        // With distances 0, 3, 3 the loop stops at last = 1, so the repeated end point is skipped
        // and segment 0 gives the direction.
        if (direction) SegmentPoint((last - 1) / k, 1.0f, direction);
        return points_.back();
    }
    if (distance <= 0.0f) distance = 0.0f;
    // Sample j is the last one at or before `distance`; the next one lies strictly beyond it.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // Here 0 <= distance < length(), so sample j + 1 exists and b > a keeps the division from
    // being by zero. For distances 0, 3, 3, 7, a distance of 3 gives j = 2, past the repeated
    // point.
    const int j = static_cast<int>(it - cumulative_.begin()) - 1;
    const float a = cumulative_[static_cast<size_t>(j)], b = cumulative_[static_cast<size_t>(j) + 1];
    const float frac = (distance - a) / (b - a);
    const int seg = j / k;
    // On a curve, j = 70 with frac 0.5 is segment 1 at u = 6.5 / 64, about 0.102.
    const float u = (static_cast<float>(j % k) + frac) / static_cast<float>(k);
    return SegmentPoint(seg, u, direction);
}

}  // namespace rf
