#pragma once
// Gives the shared troop materials (cloth, leather, metal, wood ...) the looks that suit the
// battlefield shown: one look per environment for each material, written into the world's look
// record, which the renderer reads. Team colours are never among them.
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Color.h"

namespace rf {

struct CustomMaterial {
    MaterialSlot material = MaterialSlot::Cloth;
    // The look on environments 1, 2, ... (one per design Forest ... Epic); none: the material's
    // own colour.
    std::vector<std::optional<Color>> texture_env = std::vector<std::optional<Color>>(6);
};

class TroopMaterialManager : public Behaviour<TroopMaterialManager> {
public:
    std::vector<CustomMaterial> customMaterials;

    // `env` is the shown environment's place in the army manager's list: 0 changes nothing; 1 to
    // the length of a material's `texture_env` gives it entry env - 1; any other value changes
    // nothing.
    void InitMaterials(int env);
};

}  // namespace rf
