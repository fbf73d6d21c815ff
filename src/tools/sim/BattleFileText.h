#pragma once
// Writing battle files: `{"seed", "blue", "red"}` with one unit per line in list order, positions
// as the shortest decimals that read back as the same floats, so reading the text gives back the
// very same file.
#include <filesystem>
#include <string>

#include "tools/sim/BattleFile.h"
#include "tools/sim/LevelBattleFile.h"

namespace rf::sim {

std::string BattleFileText(const BattleFile& file);
// A file that names a level has `"level"` in place of `"red"`.
std::string BattleFileText(const LevelBattleFile& file);
// Writes the file atomically; false with `error` set when it cannot.
bool WriteBattleFile(const std::string& path, const BattleFile& file, std::string& error);
// `folder`/battle-N.json for the first N from 1 that names no file yet.
std::filesystem::path NextBattlePath(const std::filesystem::path& folder);

}  // namespace rf::sim
