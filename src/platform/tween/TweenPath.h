#pragma once
// A route through points, walked by distance: straight segments, or a uniform Catmull-Rom curve
// that passes through every point (its end tangents come from mirroring the neighbour point).
// Curved routes are measured by sampling each segment, so walking the route at a constant rate of
// distance gives a near-constant speed over the whole length. The point list keeps its capacity
// when cleared, so a pooled route stops allocating once it has seen its longest route.
#include <vector>

#include "core/Vector3.h"

namespace rf {

enum class PathType : unsigned char { Linear, CatmullRom };

class TweenPath {
public:
    // The points, first to last; call Build after changing them.
    std::vector<Vector3>& points() { return points_; }
    const std::vector<Vector3>& points() const { return points_; }
    // Measures the route through the current points.
    void Build(PathType type);
    void Clear();

    PathType type() const { return type_; }
    // Length of the route (of the sampled curve for Catmull-Rom).
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Point at `distance` from the start (clamped to the route); the first and last points are
    // returned exactly. `direction`, when given, receives the unnormalised travel direction there.
    Vector3 PointAt(float distance, Vector3* direction = nullptr) const;

    // Samples per curved segment used to measure Catmull-Rom routes.
    static constexpr int kCurveSamples = 64;

private:
    int SamplesPerSegment() const { return type_ == PathType::Linear ? 1 : kCurveSamples; }
    // Position and derivative on segment `seg` (points seg to seg+1) at parameter u in [0, 1].
    Vector3 SegmentPoint(int seg, float u, Vector3* derivative) const;

    PathType type_ = PathType::Linear;
    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // distance from the start at each sample
};

}  // namespace rf
