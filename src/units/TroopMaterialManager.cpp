#include "units/TroopMaterialManager.h"

#include "platform/render/WorldLook.h"

namespace rf {

void TroopMaterialManager::InitMaterials(int env) {
    if (env <= 0) return;
    WorldLook& look = world().system<WorldLook>();
    for (const CustomMaterial& m : customMaterials) {
        // Six designs but a list that may be shorter: an index past it leaves the material as it is.
        if (env > static_cast<int>(m.texture_env.size())) continue;
        const auto slot = static_cast<size_t>(m.material);
        if (slot >= look.materials.size() || m.material == MaterialSlot::Team) continue;
        look.materials[slot] = m.texture_env[static_cast<size_t>(env - 1)];
    }
}

}  // namespace rf
