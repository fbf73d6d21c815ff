#pragma once
// Template readers of a unit's attack side: the attack dispatcher, the animation event listener,
// the three animation drivers and the random attack and death variants.
namespace rf {
class ComponentRegistry;
void RegisterAttackComponents(ComponentRegistry& registry);
}  // namespace rf
