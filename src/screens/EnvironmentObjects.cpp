/*
 * Prepares the field designs in a world and hands them to the level manager. It first builds the
 * troop materials with their textures per design, then a holder object and a value record for each
 * design found in the content, and registers the environment scenes. Last it may set
 * lm.onEnvironments, which does the loading only when called: either the whole set, or the single
 * design the settings name.
 */
#include "screens/EnvironmentObjects.h"

#include "platform/ui/DesignSwatch.h"

#include <string>

#include "army/EnvironmentDesign.h"
#include "army/EnvironmentScenes.h"
#include "army/Level_Manager.h"
#include "platform/World.h"
#include "units/TroopMaterialManager.h"

namespace rf {

namespace {

// The shared troop materials whose looks change with the field.
constexpr MaterialSlot kTroopMaterials[] = {MaterialSlot::Metal, MaterialSlot::Wood, MaterialSlot::Leather, MaterialSlot::Cloth,
                                            MaterialSlot::Stone, MaterialSlot::Gold, MaterialSlot::Dark};

}  // namespace

void AddEnvironmentObjects(World& world, Level_Manager& lm, const EnvironmentsContent& content, const EnvironmentSettings& settings) {
    GameObject& managerObject = world.CreateObject("TroopMaterialManager");
    managerObject.SetTag("TroopMaterialManager");
    auto& materials = managerObject.AddComponent<TroopMaterialManager>();
    for (MaterialSlot slot : kTroopMaterials) {
        CustomMaterial m;
        m.material = slot;
        // Designs count from 1 here and the array from 0, so design 3 fills index 2. A design
        // missing from the content leaves its entry untouched.
        for (int env = 1; env <= 6; ++env)
            if (const EnvironmentDesign* d = content.Find(static_cast<LevelDesign>(env)))
                m.texture_env[static_cast<size_t>(env - 1)] = d->materials[static_cast<size_t>(slot)];
        materials.customMaterials.push_back(std::move(m));
    }
    lm.troopMaterialManager = &materials;

    lm.LevelsDesignValues.clear();
    GameObject& designs = world.CreateObject("Level Designs");
    for (int i = 0; i < 7; ++i) {
        const auto design = static_cast<LevelDesign>(i);
        const EnvironmentDesign* d = content.Find(design);
        // Missing designs are skipped, so a list index need not equal the design number: with only
        // design 1 missing, design 2 sits at index 1. The callback below therefore checks which
        // design entry 0 is.
        if (!d) continue;
        LevelDesignValues v;
        v.design = design;
        v.levelDesignGO = &world.CreateObject(std::string(LevelDesignName(design)) + " Design", &designs.transform());
        v.levelDesignSR = "icon/design/" + std::string(LevelDesignName(design));
        v.FogColor = d->fog.color;
        v.FogDensity = d->fog.density;
        v.skyBox = d->sky;
        v.ground = d->ground;
        v.light = d->light;
        // The set-up screen's swatch of the design takes its sky and ground.
        SetDesignSwatch(LevelDesignName(design), {d->sky.horizon, d->ground.color});
        lm.LevelsDesignValues.push_back(std::move(v));
    }
    RegisterEnvironmentScenes(world, content);

    // The callback keeps this pointer and a reference to lm, so the content and the manager must
    // both still exist when it runs.
    const EnvironmentsContent* source = &content;
    if (settings.loadAll) {
        lm.onEnvironments = [&lm, source] {
            lm.SetStateLevelDesigns(true);
            // The backdrop has no content scene: it is built with the main scene.
            if (const EnvironmentDesign* menu = source->Find(LevelDesign::None); menu && !lm.LevelsDesignValues.empty() &&
                                                                              lm.LevelsDesignValues[0].design == LevelDesign::None)
                BuildEnvironmentRoot(lm.world(), *menu).transform().SetParent(&lm.LevelsDesignValues[0].levelDesignGO->transform(), false);
            lm.LoadEnvironments();
            lm.SetLevelDesign(LevelDesign::None);
        };
    } else if (settings.battleDesign != LevelDesign::None) {
        const LevelDesign design = settings.battleDesign;
        // The design is captured by value, so settings may be gone by then. With loadAll off and
        // None chosen, onEnvironments stays as it was.
        lm.onEnvironments = [&lm, design] { lm.LoadEnvironmentNow(design); };
    }
}

}  // namespace rf
