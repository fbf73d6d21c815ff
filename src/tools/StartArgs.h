#pragma once
// The options every executable of the game takes: `--content DIR` (the content folder) and
// `--version`. They are taken out of the arguments before the executable reads its own, the
// content folder is found and set for the run, and the version line is the same everywhere.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rf {

struct StartArgs {
    bool version = false;
    std::optional<std::filesystem::path> content;
    std::vector<std::string> rest;  // every other argument, in order
    std::string error;              // a malformed --content
};

StartArgs TakeStartArgs(const std::vector<std::string>& args);

// "ragfield 0.9.0 (commit 1a2b3c4)", or without the commit when the build had none.
std::string VersionLine(const std::string& program);

// Finds the content folder as the game looks for it and sets it for the run. False with `error`
// (one line) and `exitCode` (2 when the user named the folder, 1 when the game's own install is
// incomplete) when there is none.
bool ChooseContentFolder(const StartArgs& start, std::string& error, int& exitCode);
// True when the content folder of this run was named by the user (--content or RAGFIELD_DATA), so
// that bad data in it is the user's input (exit 2), not the game's own (exit 1).
bool ContentNamedByUser();

}  // namespace rf
