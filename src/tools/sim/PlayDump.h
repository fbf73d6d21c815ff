#pragma once
// The `dump` line of `ragfield-sim play`: one JSON line, UTF-8 unescaped, its keys in a fixed
// order (label, frames, time, screen, texts, budgets, units, camera, sounds, music, battle, gems,
// prefs),
// every float the shortest decimal that reads back as the same 32-bit float.
#include <string>
#include <vector>

namespace rf {

class PlacementSandbox;
class PreferenceStore;
class World;

namespace sim {

// Root-canvas path ("SetUpArmy Canvas/Side_Panel/armyBlueNumber_Txt") and text of every text of
// `world` drawn with an opacity above 0, in draw order.
std::vector<std::pair<std::string, std::string>> DrawnTexts(World& world);

std::string DumpLine(const std::string& label, PlacementSandbox& sandbox, const std::vector<std::string>& sounds,
                     const PreferenceStore* prefs);

}  // namespace sim
}  // namespace rf
