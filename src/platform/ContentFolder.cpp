/*
 * Picks the content folder by trying candidates in a fixed order and checking each for the
 * required entries. The outcome is a ContentFound holding either the folder or one error line that
 * gathers why each candidate was refused. The search stores nothing; the chosen folder is kept
 * separately, through SetContentFolder.
 */
#include "platform/ContentFolder.h"

#include <fstream>
#include <system_error>

namespace rf {

namespace {

// The one path shared by SetContentFolder and ContentFolder, built on first use and so usable
// during static initialisation too.
std::filesystem::path& Chosen() {
    static std::filesystem::path dir;
    return dir;
}

// The first required entry `dir` lacks; empty when it has them all (and is a folder).
std::string MissingEntry(const std::filesystem::path& dir, const std::vector<std::string>& required) {
    // With an error code the filesystem tests return false instead of throwing, so a folder that
    // cannot be read is reported as missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return "no such folder";
    for (const std::string& entry : required)
        if (!std::filesystem::exists(dir / entry, ec)) return entry + " missing";
    return "";
}

// The content path the build marker beside `executable` names; empty without a marker.
std::filesystem::path BuildTreeContent(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    std::ifstream in(executable.parent_path() / kBuildTreeMarker);
    std::string line;
    // Only the first line counts. A missing marker, an empty one or a blank first line gives an
    // empty path, and the caller then moves on to the installed folder.
    if (!in || !std::getline(in, line) || line.empty()) return {};
    return line;
}

}  // namespace

ContentFound FindContentFolder(const ContentSearch& search) {
    ContentFound found;
    // A folder the user named is the only one tried: falling back would hide the mistake.
    auto named = [&](const std::filesystem::path& dir, const std::string& source) {
        // Set before the check, so a failure is also marked as coming from the user's choice.
        found.userNamed = true;
        const std::string why = MissingEntry(dir, search.required);
        if (why.empty()) found.dir = dir;
        else found.error = source + " " + dir.string() + ": not a content folder (" + why + ")";
        return found;
    };
    if (search.option) return named(*search.option, "--content");
    // An empty variable counts as unset, while an empty option is still tried and refused as no
    // folder.
    if (search.environment && !search.environment->empty()) return named(*search.environment, "RAGFIELD_DATA");

    std::string looked;
    if (std::filesystem::path tree = BuildTreeContent(search.executable); !tree.empty()) {
        const std::string why = MissingEntry(tree, search.required);
        if (why.empty()) {
            found.dir = tree;
            return found;
        }
        looked += "the source tree's " + tree.string() + " (" + why + "), ";
    }
    if (!search.executable.empty()) {
        // Resolved on the text alone: /opt/g/bin/game with ../share/ragfield gives
        // /opt/g/share/ragfield.
        const std::filesystem::path installed =
            (search.executable.parent_path() / search.installedRelative).lexically_normal();
        const std::string why = MissingEntry(installed, search.required);
        if (why.empty()) {
            found.dir = installed;
            return found;
        }
        looked += installed.string() + " (" + why + ")";
    } else {
        looked += "no installed folder (the executable's path is unknown)";
    }
    found.error = "no game content found: looked in " + looked + "; name one with --content DIR or RAGFIELD_DATA";
    return found;
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    // On Linux this link points at the running program; where it cannot be read, ec is set and the
    // result is empty.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

void SetContentFolder(const std::filesystem::path& dir) { Chosen() = dir; }
const std::filesystem::path& ContentFolder() { return Chosen(); }

}  // namespace rf
