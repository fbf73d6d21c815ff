/*
 * Computes where the units of a one-troop army stand and tests whether the block fits the field.
 * MatrixPitch gives the spacing MatrixBlock needs, and BlockFitsField then moves the origin box to
 * each unit's position.
 */
#include "tools/sim/MatrixLayout.h"

#include <algorithm>
#include <cmath>

namespace rf::sim {

float MatrixPitch(const Bounds& box) {
    const Vector3 size = box.Size();
    return std::max(size.x, size.z) + kMatrixGap;
}

std::vector<PlacedUnit> MatrixBlock(Army troop, int level, int count, bool blue, float pitch) {
    std::vector<PlacedUnit> block;
    block.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        const int row = k / kMatrixRowLength, file = k % kMatrixRowLength;
        // The last row may be shorter and is centred by its own length. Of 13 units, unit 12 is
        // file 2 in a row of 3, so z = (2 - 1) * pitch.
        const int inRow = std::min(kMatrixRowLength, count - row * kMatrixRowLength);
        const float x = kMatrixFrontX + static_cast<float>(row) * pitch;
        const float z = (static_cast<float>(file) - 0.5f * static_cast<float>(inRow - 1)) * pitch;
        block.push_back({troop, blue ? -x : x, z, level});
    }
    return block;
}

bool BlockFitsField(const std::vector<PlacedUnit>& block, const Bounds& box, const FieldLimits& limits) {
    for (const PlacedUnit& u : block) {
        const Vector3 lo = box.Min() + Vector3{u.x, 0.0f, u.z}, hi = box.Max() + Vector3{u.x, 0.0f, u.z};
        // A box that just touches a limit or the centre line x = 0 is refused as well.
        if (lo.x <= -limits.boundsX || hi.x >= limits.boundsX || lo.z <= -limits.boundsZ || hi.z >= limits.boundsZ) return false;
        // Each side keeps to its own half.
        if (u.x < 0.0f ? hi.x >= 0.0f : lo.x <= 0.0f) return false;
    }
    return true;
}

}  // namespace rf::sim
