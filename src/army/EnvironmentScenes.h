#pragma once
// The six content scenes of the battlefield designs, "Forest" ... "Epic": each builds its root
// "<Name> Environment" and then its props a few at a time, one step per frame when loaded in the
// background, so its load reports a progress fraction. The main menu's backdrop (design None) has
// no scene: BuildEnvironmentRoot makes it at once.
#include <string>

#include "core/LevelDesign.h"

namespace rf {

class GameObject;
class World;
struct EnvironmentDesign;
struct EnvironmentsContent;

inline constexpr int kPropsPerLoadStep = 24;

// The root object's name: "Forest Environment".
std::string EnvironmentRootName(LevelDesign design);
// Registers the scenes of the designs `content` has (Forest ... Epic) that `world` does not know
// yet; `content` must outlive the world.
void RegisterEnvironmentScenes(World& world, const EnvironmentsContent& content);
// The root with every prop of `design`, built now in the scene being built (or the active one).
GameObject& BuildEnvironmentRoot(World& world, const EnvironmentDesign& design);

}  // namespace rf
