#pragma once
// The tutorial scene "TutorialScene": its reduced set of objects — the music player, the battle
// controller, the army manager (in Tutorial mode: the given red army, up to
// `tutorialArmyNumber` blue units at stat level 2), the set-up camera with its joystick, the touch
// panel starting with placing and zooming off, the battle camera rig, a plain field, the tutorial's
// set-up screen from data/ui/TutorialSetUpArmy_Gui.json, the step script and the screen
// controller. It loads no environments and makes no boss copies at start; the boss toggles place
// bosses all the same. Its battle runs in a fresh battle world (see TutorialUi_Manager).
#include <filesystem>
#include <string>

namespace rf {

class GameContent;
struct TutorialContent;
class World;

struct TutorialSceneSettings {
    std::filesystem::path dataDir;        // holds ui/ with theme.json and the holder file
    const TutorialContent* tutorial = nullptr;  // must outlive the world
    bool desktop = true;                  // a mouse wheel zooms: the zoom panel says so
    std::string* error = nullptr;         // receives the first layout problem
};

// Registers "TutorialScene" in `world`; `content` must outlive the world.
void RegisterTutorialScene(World& world, GameContent& content, const TutorialSceneSettings& settings);

}  // namespace rf
