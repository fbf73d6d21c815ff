#pragma once
// Where the matrix places an army of one troop type: one block in rows of 10 across z, each row
// centred on z = 0, the front row at x = -8 for blue and x = +8 for red, further rows behind it.
// Rows and files are `pitch` apart: the larger side of the troop's placement box plus 0.5 m, so
// boxes never touch. Red stands as the mirror image of blue.
#include <vector>

#include "core/Bounds.h"
#include "tools/sim/BattleFile.h"

namespace rf::sim {

inline constexpr int kMatrixRowLength = 10;
inline constexpr float kMatrixFrontX = 8.0f;
inline constexpr float kMatrixGap = 0.5f;

// The spacing of units whose placement box (world-aligned, on their side) is `box`.
float MatrixPitch(const Bounds& box);
// `count` units of `troop` at `level` for one side.
std::vector<PlacedUnit> MatrixBlock(Army troop, int level, int count, bool blue, float pitch);
// True when every unit's placement box (`box` is the box of a unit at the origin on that side)
// is inside the field's limits and on its own half.
bool BlockFitsField(const std::vector<PlacedUnit>& block, const Bounds& box, const FieldLimits& limits);

}  // namespace rf::sim
