#pragma once
// Who a projectile may hurt. A unit's body volumes are tagged "Player" and their object carries
// the unit's registered name; the battle controller (through the hub's shared reference) maps the
// name to the unit's movement, whose ReceiveDamage is the only way to hurt it.
#include "core/Vector3.h"
#include "platform/Ref.h"

namespace rf {

class BotMovement;
class GameObject;
class Transform;

namespace projectile {

// The living enemy of the shooter's side whose body `other` is: tagged "Player", not the shooter's
// own root, registered, alive and of the other side. Null for anything else.
BotMovement* EnemyHit(const GameObject& other, const Transform* shooter, bool shooterIsPlayer);
// The living registered unit whose body `other` is, of either side (blasts pick sides by layer).
BotMovement* LivingUnitHit(const GameObject& other);
// Where a direct hit comes from: the shooter's position now (its last one if it has fallen), or
// `fallback` for a projectile that was never given a shooter.
Vector3 BlowOrigin(const Ref<Transform>& shooter, Vector3 fallback);
// The physics layer of a side's projectiles: "Weapon2" for blue, "Weapon" for red (-1 if unnamed).
int WeaponLayer(bool isPlayer);

}  // namespace projectile
}  // namespace rf
