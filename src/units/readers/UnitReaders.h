#pragma once
// Template readers of the components every unit has: the movement state machine, the hub and the
// appearance.
namespace rf {
class ComponentRegistry;
void RegisterUnitComponents(ComponentRegistry& registry);
}  // namespace rf
