#pragma once
// Where the game's content folder (roster, troop templates, levels, screens…) is found. The
// search order: the folder named on the command line, the RAGFIELD_DATA environment variable, the
// source tree's folder when the executable runs from its build folder (a marker file written by
// the build next to the executables names it), and the installed folder `../<share>/ragfield`
// beside the executable's folder. A folder counts only when it holds every required entry, so a
// half-copied install is refused rather than half loaded.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rf {

struct ContentSearch {
    std::optional<std::filesystem::path> option;  // the folder named on the command line
    std::optional<std::string> environment;       // the value of RAGFIELD_DATA, when set
    std::filesystem::path executable;             // the running executable (empty: unknown)
    std::filesystem::path installedRelative;      // from the executable's folder to the installed content
    std::vector<std::string> required;            // entries every content folder holds
};

struct ContentFound {
    std::filesystem::path dir;  // empty when nothing was found
    std::string error;          // one line naming what was looked for
    bool userNamed = false;     // the folder (or the failure) comes from the option or the variable
    bool ok() const { return !dir.empty(); }
};

// The marker file the build writes beside its executables; it holds the source tree's content path.
inline constexpr const char* kBuildTreeMarker = "ragfield-build-tree";

ContentFound FindContentFolder(const ContentSearch& search);
// The path of the running executable (empty when the system does not tell).
std::filesystem::path RunningExecutable();

// The content folder chosen for this run; empty until an executable sets it.
void SetContentFolder(const std::filesystem::path& dir);
const std::filesystem::path& ContentFolder();

}  // namespace rf
