/*
 * Derives a unit's world box from its template's marker and compares two such boxes. The marker's
 * offset is scaled by the template and turned to the side's yaw before the spot is added, so the
 * box follows the unit's facing.
 */
#include "army/PlacementBox.h"

#include "army/ArmyInspector.h"
#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace rf {

const Transform* PlacementBoxMarker(const ArmyInspector* troop) {
    const GameObject* tpl = troop ? troop->GO.Get() : nullptr;
    return tpl ? tpl->transform().Find("BoxCenter") : nullptr;
}

Bounds PlacementBox(const ArmyInspector* troop, const Transform* marker, float x, float z, bool isPlayer) {
    const GameObject* tpl = troop ? troop->GO.Get() : nullptr;
    if (!marker || !tpl) return {{x, 0.0f, z}, {0.0f, 0.0f, 0.0f}};
    Quaternion yaw = Quaternion::Euler(0.0f, isPlayer ? 90.0f : 270.0f, 0.0f);
    Vector3 local = Vector3::Scale(marker->localPosition(), tpl->transform().localScale());
    Vector3 center = Vector3{x, 0.0f, z} + yaw * local;
    Vector3 s = marker->localScale();
    // The marker's x and z swap because the unit stands turned by 90 or 270 degrees.
    return {center, Vector3{s.z, s.y, s.x} * 0.5f};
}

bool PlacementBoxesOverlap(const Bounds& p, const Bounds& q) {
    Vector3 a0 = p.Min(), a1 = p.Max(), b0 = q.Min(), b1 = q.Max();
    // Strict comparisons keep shared faces from counting: spans 0 to 1 and 1 to 2 on x fail at 1 >
    // 1.
    return a0.x < b1.x && a1.x > b0.x && a0.y < b1.y && a1.y > b0.y && a0.z < b1.z && a1.z > b0.z;
}

}  // namespace rf
