/*
 * Names the first forbidden thing found in a part, testing volumes, then weapons, then start
 * points. The first two are looked for in the part itself, the last through the launchers of the
 * whole unit.
 */
#include "weapons/PartContents.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"

namespace rf {

namespace {
// An unset start point counts as lying outside the part.
bool Under(const Ref<Transform>& t, const Transform& part) { return t && t->IsChildOf(part); }
}  // namespace

std::string ForbiddenContentOf(const GameObject& part, const GameObject& root) {
    if (part.GetComponentInChildren<Collider>(true)) return "a volume";
    if (part.GetComponentInChildren<WeaponMelee>(true) || part.GetComponentInChildren<WeaponRanged>(true) ||
        part.GetComponentInChildren<WeaponExplosion>(true))
        return "a weapon";
    std::vector<WeaponRanged*> launchers;
    // Searched from the root because a launcher may sit outside the part while its start point
    // lies inside it.
    root.GetComponentsInChildren(launchers, true);
    const Transform& at = part.transform();
    for (const WeaponRanged* w : launchers) {
        bool holds = Under(w->projectileStartTransform_Level1, at) || Under(w->projectileStartTransform_Level2, at) ||
                     Under(w->projectileStartTransform_Level3, at);
        for (const Ref<Transform>& piece : w->multiProjectileStartTransforms) holds = holds || Under(piece, at);
        if (holds) return "a projectile start point";
    }
    return {};
}

}  // namespace rf
