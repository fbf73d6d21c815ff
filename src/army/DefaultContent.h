#pragma once
// The content folder the game reads by default: the one the executable chose at start-up, or the
// source tree's for code that runs without choosing one (the tests, built beside the sources).
#include <filesystem>

namespace rf {

std::filesystem::path DefaultContentDir();

}  // namespace rf
