#pragma once
// The `dump` line of `ragfield-sim play`: one JSON line, UTF-8 unescaped, its keys in a fixed
// order (label, frames, time, screen, screens, texts, budgets, units, camera, cameraType, timeScale,
// sounds, battle, gems, prefs),
// every float the shortest decimal that reads back as the same 32-bit float.
#include <string>
#include <vector>

namespace rf {

class PreferenceStore;
class World;

namespace sim {

class PlayGame;

// Root-canvas path ("SetUpArmy Canvas/Side_Panel/armyBlueNumber_Txt") and text of every text of
// `world` drawn with an opacity above 0, in draw order.
std::vector<std::pair<std::string, std::string>> DrawnTexts(World& world);

// The names of the root canvases shown, back to front: those named in `screens` (every one when null).
std::vector<std::string> ShownScreens(World& world, const std::vector<std::string>* screens);

// The dump line; takes the game's interface sounds since the last dump.
std::string DumpLine(const std::string& label, PlayGame& game, const PreferenceStore* prefs);

}  // namespace sim
}  // namespace rf
