#pragma once
// Command line of the headless battle runner. Options may stand before or after the command and
// its FILE, as `--opt V` or `--opt=V`. Parsing never exits: it returns the options or one line
// saying what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rf::sim {

enum class Command { Help, Battle, Balance, Profile, Roster, Play };

struct SimOptions {
    Command command = Command::Help;
    std::string file;          // battle and balance: a path, or "-" for standard input
    double maxSeconds = 600.0;
    bool log = false;
    // profile
    int count = 0;
    std::vector<std::string> troops;
    int level = 0;
    uint32_t seed = 1;
    // pictures
    std::string picture;
    double pictureAt = 0.0;
    int pictureWidth = 1280;
    int pictureHeight = 720;
    // play
    std::string dataDir;                    // empty: the stored keys live in memory
    std::string now = "2000-01-01T00:00:00";  // the clock of stored dates
};

struct ParseResult {
    std::optional<SimOptions> options;
    std::string error;  // one line, empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text printed by --help.
std::string HelpText();

}  // namespace rf::sim
