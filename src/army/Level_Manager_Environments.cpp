// The army manager's battlefield designs: showing one (scenery on, fog, sky, ground, light and
// troop materials into the world's look), the sandbox's design cycle, and the background loads of
// the six content scenes at main-scene start.
#include <algorithm>

#include "army/EnvironmentScenes.h"
#include "army/Level_Manager.h"
#include "platform/ui/Image.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/WorldLook.h"
#include "units/TroopMaterialManager.h"

namespace rf {

LevelDesignValues* Level_Manager::DesignEntry(LevelDesign design) {
    for (LevelDesignValues& v : LevelsDesignValues)
        if (v.design == design) return &v;
    return nullptr;
}

void Level_Manager::SetStateLevelDesigns(bool state) {
    for (LevelDesignValues& v : LevelsDesignValues)
        if (GameObject* go = v.levelDesignGO.Get()) go->SetActive(state);
}

void Level_Manager::SetLevelDesign(LevelDesign tempDesign) {
    SetStateLevelDesigns(false);
    size_t i = 0;
    while (i < LevelsDesignValues.size() && LevelsDesignValues[i].design != tempDesign) ++i;
    if (i == LevelsDesignValues.size()) {
        // No scenery for it here (a world without the designs, or a missing entry): the look stays
        // as it was, but one of the six is still the design chosen, shown by its picture.
        const auto d = static_cast<int32_t>(tempDesign);
        shownDesign = d >= 1 && d <= 6 ? tempDesign : LevelDesign::None;
        if (Image* img = levelDesign_Img.Get(); img && shownDesign != LevelDesign::None)
            img->sprite = "icon/design/" + std::string(LevelDesignName(tempDesign));
        return;
    }
    const LevelDesignValues& v = LevelsDesignValues[i];
    if (GameObject* go = v.levelDesignGO.Get()) go->SetActive(true);
    shownDesign = tempDesign;
    levelDesignPicture = v.levelDesignSR;
    if (Image* img = levelDesign_Img.Get()) img->sprite = "icon/design/" + std::string(LevelDesignName(tempDesign));
    WorldLook& look = world().system<WorldLook>();
    look.written = true;
    look.design = std::string(LevelDesignName(v.design));
    look.fog = {v.FogColor, v.FogDensity};
    look.sky = v.skyBox;
    look.ground = v.ground;
    look.light = v.light;
    WriteProps(look, v.levelDesignGO.Get());
    if (TroopMaterialManager* materials = troopMaterialManager.Get()) materials->InitMaterials(static_cast<int>(i));
}

// The tally of the props under the design's roots, by kind (each prop is named after its kind).
void Level_Manager::WriteProps(WorldLook& look, const GameObject* designRoot) const {
    look.props.clear();
    if (!designRoot) return;
    for (const Transform* root : designRoot->transform().children())
        for (const Transform* prop : root->children()) {
            const std::string& kind = prop->gameObject().name();
            auto it = std::find_if(look.props.begin(), look.props.end(), [&](const PropTally& p) { return p.kind == kind; });
            if (it == look.props.end()) look.props.push_back({kind, 1});
            else ++it->count;
        }
}

void Level_Manager::ChangeLevelDesignCustom() {
    const auto d = static_cast<int32_t>(customDesign);
    if (d >= 1 && d <= 6) customDesign = static_cast<LevelDesign>(d % 6 + 1);
}

void Level_Manager::LoadEnvironments() {
    LoadIcyAdditive();
    LoadIslandAdditive();
    LoadVolcanoAdditive();
    LoadAncientGreeceAdditive();
    LoadEpicAdditive();
    LoadForestAdditive();
}

void Level_Manager::LoadForestAdditive() { StartRoutine("LoadForestAdditive", LoadEnvironmentAdditive(LevelDesign::Forest)); }
void Level_Manager::LoadIcyAdditive() { StartRoutine("LoadIcyAdditive", LoadEnvironmentAdditive(LevelDesign::Icy)); }
void Level_Manager::LoadIslandAdditive() { StartRoutine("LoadIslandAdditive", LoadEnvironmentAdditive(LevelDesign::Island)); }
void Level_Manager::LoadVolcanoAdditive() { StartRoutine("LoadVolcanoAdditive", LoadEnvironmentAdditive(LevelDesign::Volcano)); }
void Level_Manager::LoadAncientGreeceAdditive() {
    StartRoutine("LoadAncientGreeceAdditive", LoadEnvironmentAdditive(LevelDesign::AncientGreece));
}
void Level_Manager::LoadEpicAdditive() { StartRoutine("LoadEpicAdditive", LoadEnvironmentAdditive(LevelDesign::Epic)); }

Routine Level_Manager::LoadEnvironmentAdditive(LevelDesign design) {
    const std::string scene(LevelDesignName(design));
    std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(scene, LoadSceneMode::Additive);
    if (!load) {
        world().log().Write("Level_Manager: no content scene \"" + scene + "\"");
        co_return;
    }
    while (!load->isDone()) co_await NextFrame{};
    if (PlaceEnvironmentRoot(design)) CheckIfAllEnvironmentsLoaded();
}

bool Level_Manager::PlaceEnvironmentRoot(LevelDesign design) {
    const std::string scene(LevelDesignName(design)), rootName = EnvironmentRootName(design);
    GameObject* root = world().Find(rootName);
    if (!root) {
        // Such a load never counts as finished, so completion is never reported.
        world().log().Write("Level_Manager: content scene \"" + scene + "\" has no \"" + rootName + "\"");
        return false;
    }
    LevelDesignValues* entry = DesignEntry(design);
    if (entry && entry->levelDesignGO) {
        root->transform().SetParent(&entry->levelDesignGO->transform(), true);
        // The design on show while it loaded: its tally now counts the props that arrived.
        if (design == shownDesign) WriteProps(world().system<WorldLook>(), entry->levelDesignGO.Get());
    }
    return true;
}

void Level_Manager::CheckIfAllEnvironmentsLoaded() {
    loadedEnvironments += 1;
    if (loadedEnvironments == 6) {
        world().log().Write("Level_Manager: all environments loaded");
        if (onEnvironmentsLoaded) onEnvironmentsLoaded();
    }
}

bool Level_Manager::LoadEnvironmentNow(LevelDesign design) {
    const std::string scene(LevelDesignName(design));
    if (!world().LoadScene(scene, LoadSceneMode::Additive)) {
        world().log().Write("Level_Manager: no content scene \"" + scene + "\"");
        return false;
    }
    if (!PlaceEnvironmentRoot(design)) return false;
    SetLevelDesign(design);
    return true;
}

}  // namespace rf
