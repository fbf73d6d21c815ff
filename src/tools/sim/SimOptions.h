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

enum class Command { Help, Battle, Balance, Profile, Roster, Matrix, Levels, Progress, Play, Screenshots, Menu };

// Bounds on what one run may ask for: a day of game time, and profile armies that still set up
// in seconds.
constexpr double kMaxSecondsLimit = 86400.0;
constexpr int kMaxCountPerSide = 5000;
constexpr int kMaxThreads = 256;

struct SimOptions {
    Command command = Command::Help;
    std::string file;          // battle and balance: a path, or "-" for standard input
    double maxSeconds = 600.0;
    bool maxSecondsGiven = false;  // the matrix has its own default
    bool log = false;
    // profile
    int count = 0;
    std::vector<std::string> troops;
    int level = 0;
    uint32_t seed = 1;
    // matrix
    int gold = 1000;
    int seeds = 10;
    int jobs = 0;  // 0: one worker per core
    // worker threads of each battle (0: one per core); the matrix's worker processes use one each
    int threads = 0;
    bool mirror = false;
    bool goldGiven = false;
    // pictures
    std::string picture;
    double pictureAt = 0.0;
    int pictureWidth = 1280;
    int pictureHeight = 720;
    bool overview = false;     // the picture from high above the field, not the battle camera
    // battle, balance, profile: the field's design (--environment; none: the file's, the level's or Forest)
    std::string environment;
    // levels, progress and play
    std::string levelsFile;    // --levels FILE; empty: the game's own data/levels.json
    std::string dataDir;       // progress and play: the folder of prefs.json (play: empty keeps the keys in memory)
    std::string now = "2000-01-01T00:00:00";  // the fixed clock of stored dates

    // screenshots: the folder the format folders go to, a see-through sky, and one format
    // (empty: all ten) in an orientation (empty: portrait)
    std::string out;
    bool transparent = false;
    std::string host;          // play: the recording host's answers (empty: no host, the desktop)
    std::string target;
    std::string orientation;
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
// One command: its name, its arguments ("FILE", "[SCRIPT]" for an optional one, or "") and
// description for --help, and the options it takes. A new command adds a row here (and its
// options to OptionTable).
struct CommandInfo {
    Command command;
    const char* name;
    const char* arguments;
    std::vector<const char*> help;  // lines of description
    std::vector<const char*> options;
};
const std::vector<OptionInfo>& OptionTable();
const std::vector<CommandInfo>& CommandTable();

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text printed by --help.
std::string HelpText();

}  // namespace rf::sim
