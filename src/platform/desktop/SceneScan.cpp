/*
 * Stores the address of each root the world visits, keeping what `out` already holds.
 */
#include "platform/desktop/SceneScan.h"

#include "platform/World.h"

namespace rf {

void CollectActiveRoots(const World& world, std::vector<const GameObject*>& out) {
    world.ForEachActiveRoot([&out](const GameObject& go) { out.push_back(&go); });
}

}  // namespace rf
