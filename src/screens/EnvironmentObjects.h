#pragma once
// The battle scene's battlefield designs: one root object per design ("<Name> Design", entry i
// of the army manager's LevelsDesignValues for design value i) with its fog, sky, ground, light
// and preview picture from the design files, the troop material manager with every design's
// material looks, and the content scenes of the six designs.
#include "core/LevelDesign.h"

namespace rf {

class Level_Manager;
class TroopMaterialManager;
class World;
struct EnvironmentsContent;

// How a world gets its scenery: the main world loads all six designs in the background and shows
// the main menu's backdrop; a battle world builds only the design it is fought on, before its
// battle starts; by default a world has none (the plain ground).
struct EnvironmentSettings {
    bool loadAll = false;
    LevelDesign battleDesign = LevelDesign::None;
};

// Makes the design entries, the material manager and the scenes; sets the army manager's
// start-up hook to what `settings` asks.
void AddEnvironmentObjects(World& world, Level_Manager& lm, const EnvironmentsContent& content, const EnvironmentSettings& settings);

}  // namespace rf
