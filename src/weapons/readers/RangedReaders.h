#pragma once
// Template readers of the ranged launcher and the four pooled projectiles (arrows, bullets,
// cannon balls, fire balls).
namespace rf {
class ComponentRegistry;
void RegisterRangedComponents(ComponentRegistry& registry);
}  // namespace rf
