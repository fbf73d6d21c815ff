#pragma once
// What a decorative part of a unit (a pulsed weapon part, an upgrade piece) must not hold: the
// battle's volumes, weapons and projectile start points live on parts that are never scaled or
// hidden for looks, so looks cannot change where a blow lands or a shot leaves.
#include <string>

namespace rf {

class GameObject;

// "a volume", "a weapon" or "a projectile start point" when `part` (or an object below it) holds
// one, looking at every ranged weapon under `root` for its start points; empty when it holds none.
std::string ForbiddenContentOf(const GameObject& part, const GameObject& root);

}  // namespace rf
