#pragma once
// The placement box of a unit: the world-aligned box of its "BoxCenter" marker when the unit
// stands at (x, 0, z) turned to its side's way (yaw 90 blue, 270 red). Placement on the field and
// the check of battle files use the same box, so every placement can be written to a file.
#include "core/Bounds.h"

namespace rf {

class ArmyInspector;
class Transform;

// The marker of the troop's template the box is read from, or null (no template or no marker).
const Transform* PlacementBoxMarker(const ArmyInspector* troop);
// The box from the troop's marker (looked up once by callers that place often); a troop without
// a marker gets an empty box at the spot.
Bounds PlacementBox(const ArmyInspector* troop, const Transform* marker, float x, float z, bool isPlayer);
inline Bounds PlacementBox(const ArmyInspector* troop, float x, float z, bool isPlayer) {
    return PlacementBox(troop, PlacementBoxMarker(troop), x, z, isPlayer);
}
// True when the boxes share volume; boxes that only touch do not overlap.
bool PlacementBoxesOverlap(const Bounds& a, const Bounds& b);

}  // namespace rf
