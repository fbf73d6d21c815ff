#pragma once
// Template readers of a unit's death: the ragdolls (prepared from the template's skeletons once
// the template is built) and the extra gravity of single bodies.
namespace rf {
class ComponentRegistry;
void RegisterRagdollComponents(ComponentRegistry& registry);
}  // namespace rf
