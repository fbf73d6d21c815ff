#pragma once
// Template readers of the ground movements (walking, mounted, wheeled) and the ramming detector.
namespace rf {
class ComponentRegistry;
void RegisterMovementComponents(ComponentRegistry& registry);
}  // namespace rf
