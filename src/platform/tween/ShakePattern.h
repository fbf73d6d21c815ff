#pragma once
// The offsets of one shake, drawn once from the world's seeded random source when the shake
// starts. A shake is a run of `vibrato` extremes over its duration: the first in a random
// direction, each following one roughly opposite the one before (turned away from the exact
// opposite by up to `randomness` degrees). Each extreme is the direction scaled per axis by the
// strength; with fade-out the extremes shrink linearly to 1/vibrato of it. The offset moves in
// straight lines from zero through the extremes and back to zero, so it is exactly zero at both
// ends. Axes of zero strength never move.
#include <vector>

#include "core/Vector3.h"

namespace rf {

class Random;

class ShakePattern {
public:
    // Draws the extremes (at least one).
    void Build(Random& random, Vector3 strength, int vibrato, float randomness, bool fadeOut);
    void Clear() { extremes_.clear(); }
    // Offset at progress t; t is clamped to [0, 1], and both ends give exactly zero.
    Vector3 OffsetAt(float t) const;
    const std::vector<Vector3>& extremes() const { return extremes_; }

private:
    std::vector<Vector3> extremes_;
};

}  // namespace rf
