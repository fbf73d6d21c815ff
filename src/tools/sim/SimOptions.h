#pragma once
// Command line of the headless battle runner. Options may stand before or after the command and
// its FILE, as `--opt V` or `--opt=V`. Parsing never exits: it returns the options or one line
// saying what is wrong. Which options a command takes is one table (CommandTable); an option given
// to a command that does not take it is refused, and --help lists each command's options from it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rf::sim {

enum class Command { Help, Battle, Balance, Profile, Roster };

// Bounds on what one run may ask for: a day of game time, and profile armies that still set up
// in seconds.
constexpr double kMaxSecondsLimit = 86400.0;
constexpr int kMaxCountPerSide = 5000;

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
};

struct ParseResult {
    std::optional<SimOptions> options;
    std::string error;  // one line, empty on success
};

// One option of the runner: its name without "--", the value it takes (empty for a flag) and
// what it does, for --help.
struct OptionInfo {
    const char* name;
    const char* value;
    const char* help;
};
// One command: its name, its arguments and description for --help, and the options it takes.
// A new command adds a row here (and its options to OptionTable).
struct CommandInfo {
    Command command;
    const char* name;
    const char* arguments;          // "FILE" or ""
    std::vector<const char*> help;  // lines of description
    std::vector<const char*> options;
};
const std::vector<OptionInfo>& OptionTable();
const std::vector<CommandInfo>& CommandTable();

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text printed by --help.
std::string HelpText();

}  // namespace rf::sim
