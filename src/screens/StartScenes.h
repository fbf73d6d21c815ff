#pragma once
// The two scenes the game starts with, before its main scene: "health", the start-up health
// notice some host channels show (Health), whose next scene is "LoadingScene", the game's name and
// the bar that follows the main scene's load in steps (LoadingScene). Each is built from its
// layout file, data/ui/Health.json and data/ui/LoadingScene.json.
#include <filesystem>
#include <string>

#include "tools/HostConfig.h"

namespace rf {

class World;

struct StartScenesSettings {
    std::filesystem::path dataDir;  // holds ui/ with theme.json and the two layout files
    HostConfig host;                // the health scene's host bridge answers from it
    std::string* error = nullptr;   // receives the first layout problem (the game then exits 1)
};

void RegisterStartScenes(World& world, const StartScenesSettings& settings);

// Every text of the two layouts, for a font atlas filled before they show (empty when a file
// does not load).
std::string StartScenesLiterals(const std::filesystem::path& dataDir);

}  // namespace rf
