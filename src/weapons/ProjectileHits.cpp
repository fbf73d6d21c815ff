/*
 * Turns a touched object into the unit that may be hurt, or null. EnemyHit first rules out the
 * shooter's own transform, then relies on LivingUnitHit for the lookup by name and adds the test
 * of sides.
 */
#include "weapons/ProjectileHits.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/LayerMask.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "units/SharedManagers.h"

namespace rf::projectile {

BotMovement* LivingUnitHit(const GameObject& other) {
    if (!other.CompareTag("Player")) return nullptr;
    GameController* gc = other.world().system<SharedManagers>().gameController.Get();
    if (gc == nullptr) return nullptr;
    // The object's name is the lookup key, so renaming a body object would break the link to its
    // unit.
    BotMovement* unit = gc->GetBotMovement(other.name());
    if (unit == nullptr || unit->isDead) return nullptr;
    return unit;
}

BotMovement* EnemyHit(const GameObject& other, const Transform* shooter, bool shooterIsPlayer) {
    if (!other.CompareTag("Player")) return nullptr;
    // Compares addresses, so a null shooter matches nothing and rules nobody out.
    if (&other.transform() == shooter) return nullptr;
    BotMovement* unit = LivingUnitHit(other);
    if (unit == nullptr || unit->isPlayer == shooterIsPlayer) return nullptr;
    return unit;
}

Vector3 BlowOrigin(const Ref<Transform>& shooter, Vector3 fallback) {
    const Transform* t = shooter.Get();
    return t != nullptr ? t->position() : fallback;
}

int WeaponLayer(bool isPlayer) { return LayerMask::NameToLayer(isPlayer ? "Weapon2" : "Weapon"); }

}  // namespace rf::projectile
