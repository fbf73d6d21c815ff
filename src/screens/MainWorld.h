#pragma once
// What makes a battle scene the game's main world: the thirteen screens from their layout files,
// the three camera rigs (each camera tagged "MainCamera"), the menu scenery, the link to the
// battle worlds, and the screen flow manager wired to all of them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Army.h"
#include "tools/HostConfig.h"

namespace rf {

class Audio_Manager;
class GameContent;
class GameController;
class GameObject;
class Level_Manager;
struct BattleTapObjects;
struct LevelsContent;
class Ui_Manager;
class World;

struct MainWorldSettings {
    bool on = false;
    std::filesystem::path dataDir;   // holds ui/ with theme.json and one file per holder
    bool log = false;                // battles' courses on stderr
    std::string* error = nullptr;    // receives the first layout problem (the game then exits 1)
    std::string* literals = nullptr; // receives every text of the layouts, for the font atlas
    HostConfig host;                 // the host bridge's own answers (data/host.json)
    // Draws the troop portraits while the scene loads (a window's or a picture writer's drawer);
    // null: nothing draws them.
    std::function<void()> drawPortraits;
};

// The holders in draw order, as their files are named.
const std::vector<std::string>& MainWorldHolders();

// Builds the main world's part into the scene being built; `battleRig` is the scene's battle
// camera rig (its child the camera); `taps`, the battle screen's tap detector (battle units are
// tapped through it in the battle world).
void AddMainWorld(World& world, GameContent& content, Ui_Manager& ui, GameController& gc, Level_Manager& lm,
                  Audio_Manager& audio, GameObject& battleRig, const BattleTapObjects& taps, const LevelsContent* levels,
                  const MainWorldSettings& settings);

}  // namespace rf
