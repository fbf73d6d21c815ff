#pragma once
// The placement box of a unit: the world-aligned box of its "BoxCenter" marker when the unit
// stands at (x, 0, z) turned to its side's way (yaw 90 blue, 270 red). Placement on the field and
// the check of battle files use the same box, so every placement can be written to a file.
#include "core/Bounds.h"

namespace rf {

class ArmyInspector;

// A troop without a template or marker gets an empty box at the spot.
Bounds PlacementBox(const ArmyInspector* troop, float x, float z, bool isPlayer);
// True when the boxes share volume; boxes that only touch do not overlap.
bool PlacementBoxesOverlap(const Bounds& a, const Bounds& b);

}  // namespace rf
