#pragma once
// Template readers of the effect components: particle systems, the particle manager's effect
// objects and the explosive weapon.
namespace rf {
class ComponentRegistry;
void RegisterEffectComponents(ComponentRegistry& registry);
}  // namespace rf
