#pragma once
// Template readers of the weapons subsystem's components: melee weapons and the object pools.
namespace rf {
class ComponentRegistry;
void RegisterWeaponComponents(ComponentRegistry& registry);
}  // namespace rf
