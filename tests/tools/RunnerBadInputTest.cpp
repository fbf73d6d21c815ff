// Bad input given to the runner as a player or a script would give it: every case must exit 2
// with an empty standard output, exactly one printable line on standard error, and no file left
// behind in the folder it ran in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one run left behind. A status of -1 means the program did not exit by itself, for example
// because a signal ended it, and so can never pass for the expected 2.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged, so control characters reach the checks as they were written. A file
// that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs ragfield-sim (or the window, ragfield) in `folder` with `args`, standard output and error
// into files outside it.
SimRun RunSim(const fs::path& folder, const std::vector<std::string>& args, const fs::path& logs, bool window = false) {
    // The child opens these after changing folder, so logs must be an absolute path; a relative
    // one would be looked up inside the run's folder.
    const fs::path outFile = logs / "out", errFile = logs / "err";
    // The child turns itself into the program under test while the parent waits for it. Two
    // separate files keep standard output and standard error apart.
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // process, which would otherwise run or print twice. The code 127 differs from 2, so a
        // failed start is not mistaken for a refusal.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        // O_TRUNC drops whatever an earlier run left in the file.
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Holds bare pointers into program and copies, so both strings and vector must stay alive
        // and unchanged until execv.
        std::vector<char*> argv;
        std::string program = window ? RAGFIELD_BUILD_DIR "/ragfield" : RAGFIELD_BUILD_DIR "/ragfield-sim";
        argv.push_back(program.data());
        // execv takes pointers to non-const characters and args is const, hence the copy.
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // waitpid fills this with an encoded status, not the exit code; the macros below take it
    // apart.
    int raw = 0;
    ::waitpid(child, &raw, 0);
    SimRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after the child has ended, so the output is complete.
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
}

// Names directly inside the folder, sorted because the iteration order is unspecified and two
// listings are compared. Changed contents, or files deeper down, do not show up here.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A valid red side, so that in a battle built from it the blue unit is the only thing to refuse.
const std::string kGoodRed = R"("red": [{"troop": "Man", "x": 10, "z": 0}])";

// Wraps one blue unit, given as JSON text, into a whole battle file. The text is inserted
// unescaped, which lets a case pass in numbers like 1e400 that a JSON writer would not produce.
std::string BattleWith(const std::string& blueUnit) {
    return R"({"seed": 1, "blue": [)" + blueUnit + "], " + kGoodRed + "}";
}

// Each case runs the real executable in a fresh folder, so the checks cover what a caller sees:
// exit code, both streams and the files on disk.
TEST(RunnerBadInput, EveryBadInputIsRefusedWithOneLineAndLeavesNothing) {
    struct Case {
        const char* name;
        std::string file;  // written as in.json in the run's folder; empty for none
        // Everything after the program name, which RunSim adds.
        std::vector<std::string> args;
        const char* expected;  // a part of the one error line
        bool window = false;   // the window's executable, ragfield
    };
    // The brackets balance, so this is well-formed JSON and only the depth limit can refuse it.
    // Without such a limit, a parser that recurses once per level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e400 is beyond the largest double, about 1.8e308, and counts as invalid JSON even under an
    // unknown key. In the raw strings \n and \x1b are printable characters that the message must
    // contain literally. The --host cases for play name a script s.json that is not written to the
    // folder, so their expected message also requires the host file to be checked before the
    // script is.
    const std::vector<Case> cases = {
        {"position beyond a double", BattleWith(R"({"troop": "Man", "x": 1e400, "z": 0})"), {"battle", "in.json"},
         "not valid JSON"},
        {"seed beyond a double", R"({"seed": 1e400, "blue": [], "red": []})", {"battle", "in.json"}, "not valid JSON"},
        {"level beyond a double", BattleWith(R"({"troop": "Man", "x": -10, "z": 0, "level": -1e999})"),
         {"battle", "in.json"}, "not valid JSON"},
        {"unknown key with a huge number", R"({"seed": 1, "zzz": 1e400, "blue": [], "red": []})",
         {"battle", "in.json"}, "not valid JSON"},
        {"balance file beyond a double", R"({"seed": 1e400})", {"balance", "in.json"}, "not valid JSON"},
        {"newline in a troop name", BattleWith(R"({"troop": "Kni\nght", "x": -10, "z": 0})"), {"battle", "in.json"},
         R"(unknown troop "Kni\nght")"},
        {"escape bytes in a troop name", BattleWith(R"({"troop": "\u001b[2J", "x": -10, "z": 0})"),
         {"battle", "in.json"}, R"(unknown troop "\x1b[2J")"},
        {"a troop name of a megabyte", BattleWith(R"({"troop": ")" + std::string(1 << 20, 'K') + R"(", "x": -10, "z": 0})"),
         {"battle", "in.json"}, "unknown troop \"KKKK"},
        {"control character in a key", R"({"seed": 1, "a\rb": 2, "blue": [], "red": []})", {"battle", "in.json"},
         R"(a\rb)"},
        {"deep nesting", deep, {"battle", "in.json"}, "nested deeper than 64"},
        {"deep nesting in a balance file", deep, {"balance", "in.json"}, "nested deeper than 64"},
        {"picture in a missing folder", BattleWith(R"({"troop": "Man", "x": -10, "z": 0})"),
         {"battle", "in.json", "--picture", "out/p.png"}, "--picture out/p.png: no folder \"out\""},
        {"picture over a folder", BattleWith(R"({"troop": "Man", "x": -10, "z": 0})"),
         {"battle", "in.json", "--picture", "."}, "--picture .: is a folder"},
        {"picture over a device", BattleWith(R"({"troop": "Man", "x": -10, "z": 0})"),
         {"battle", "in.json", "--picture", "/dev/null"}, "is not a regular file"},
        {"picture under a pseudo file system", BattleWith(R"({"troop": "Man", "x": -10, "z": 0})"),
         {"battle", "in.json", "--picture", "/proc/p.png"}, "cannot create a file in folder \"/proc\""},
        {"profile too large", "", {"profile", "--count", "100000"}, "--count: expected a whole number 1 ... 5000"},
        {"no threads", "", {"profile", "--count", "2", "--threads", "0"}, "--threads: expected a whole number 1 ... 256"},
        {"threads past the limit", "", {"profile", "--count", "2", "--threads", "9999"}, "--threads: expected a whole number 1 ... 256"},
        {"threads for the matrix", "", {"matrix", "--threads", "2"}, "--threads does not apply to matrix"},
        {"endless battle", "", {"profile", "--count", "2", "--max-seconds", "1e9"}, "at most 86400"},
        {"balance layout far off the field", R"({"seed": 1, "xPos": 1e30, "blue": [{"troop": "Man"}], "red": []})",
         {"balance", "in.json"}, "xPos: expected 0 < xPos < 70"},
        {"balance columns stepping off the field", R"({"seed": 1, "xPos": 10, "xOffset": 1e30, "zOffset": 40, "blue": [{"troop": "Man"}, {"troop": "Man"}], "red": []})",
         {"balance", "in.json"}, "blue[1]: laid out at x = -1e+30"},
        {"an option the command does not take", BattleWith(R"({"troop": "Man", "x": -10, "z": 0})"),
         {"battle", "in.json", "--troops", "X"}, "--troops does not apply to battle"},
        {"a picture of the roster", "", {"roster", "--picture", "r.png"}, "--picture does not apply to roster"},
        {"a folder as the battle file", "", {"battle", "."}, ".: cannot read the file"},
        {"a folder as the script", "", {"play", "."}, ".: cannot read the file"},
        {"a script with an unknown step", R"({"steps": [{"jump": 1}]})", {"play", "in.json"}, "in.json: steps[0]: a step needs an action"},
        {"a data folder that cannot be made", R"({"steps": []})", {"play", "in.json", "--data-dir", "/proc/ragfield"},
         "--data-dir /proc/ragfield: cannot make the folder"},
        {"a data folder over a file", R"({"steps": []})", {"play", "in.json", "--data-dir", "in.json"}, "--data-dir in.json: cannot make the folder"},
        {"a host answer of the wrong kind", R"({"getAge": "12"})", {"play", "s.json", "--host", "in.json"}, "in.json: getAge: expected a whole number"},
        {"an unknown host answer", R"({"getVolume": 1})", {"play", "s.json", "--host", "in.json"}, "in.json: getVolume: unknown key"},
        {"a store picture step into a file", R"({"steps": [{"screenshots": "in.json"}]})", {"play", "in.json"},
         "steps[0].screenshots: cannot make the folder \"in.json\""},
        {"a store picture step without a folder", R"({"steps": [{"screenshots": ""}]})", {"play", "in.json"},
         "steps[0].screenshots: expected a folder path"},
        {"the window with a host answer of the wrong kind", R"({"getReward": 1})", {"--host", "in.json"},
         "in.json: getReward: expected true or false", true},
        {"the window with an unknown host answer", R"({"getVolume": 1})", {"--host", "in.json"}, "in.json: getVolume: unknown key", true},
        {"the window with an unknown store format", "", {"--screenshots", "Poster"}, "--screenshots: unknown target \"Poster\"", true},
        {"the window with an unknown orientation", "", {"--screenshots", "iPad", "--orientation", "Sideways"},
         "--orientation: unknown orientation \"Sideways\"", true},
        {"the window taking pictures every NaN seconds", "", {"--screenshots", "Icon", "--auto", "nan"},
         "--auto: expected seconds of game time above 0", true},
        {"the window taking pictures every 0 seconds", "", {"--screenshots", "Icon", "--auto", "0"},
         "--auto: expected seconds of game time above 0", true},
        {"an orientation without a store format", "", {"--orientation", "Landscape"}, "need --screenshots T", true},
    };
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("ragfield-badinput-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The logs sit beside the run's folder and not in it, otherwise the out and err files
        // would count as files left behind.
        const fs::path folder = base / "run";
        const fs::path logs = base / "logs";
        // Clears the previous case completely, so no case sees another's in.json or output.
        fs::remove_all(base);
        fs::create_directories(folder);
        fs::create_directories(logs);
        // The temporary stream is closed at the end of this statement, so the file is fully
        // written before the program starts.
        if (!c.file.empty()) std::ofstream(folder / "in.json", std::ios::binary) << c.file;
        // Taken after in.json is written, so the input itself is not counted as a leftover.
        const std::vector<std::string> before = Entries(folder);

        const SimRun r = RunSim(folder, c.args, logs, c.window);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        // Stops here on an empty string, for which back() below is undefined and size() - 1 would
        // wrap around.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.back(), '\n');
        // Removes just the final newline. Any newline still found in the rest means a second line:
        // "a\nb\n" becomes "a\nb" and fails the next check.
        const std::string line = r.err.substr(0, r.err.size() - 1);
        EXPECT_EQ(line.find('\n'), std::string::npos) << r.err;
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would turn
        // negative and fail.
        for (const char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
        // Long input must be shortened in the message. The troop name of 1 << 20 = 1048576 letters
        // would otherwise be echoed in full.
        EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
        // A part is enough, since the line may carry more around it, such as the file name in
        // front.
        EXPECT_NE(line.find(c.expected), std::string::npos) << line.substr(0, 400);
        // Equality works both ways: nothing may be added, and in.json must not be removed either.
        EXPECT_EQ(Entries(folder), before);
    }
    fs::remove_all(base);
}

// A FIFO given as the picture stays a FIFO, and the run never blocks on it.
TEST(RunnerBadInput, APictureNeverReplacesAPipe) {
    const fs::path base = fs::temp_directory_path() / ("ragfield-fifo-" + std::to_string(::getpid()));
    // mkfifo fails if the name already exists, so leftovers have to go first.
    fs::remove_all(base);
    // Creates the base folder along with logs. Here the program runs in base itself, which is fine
    // because this test compares no folder listing.
    fs::create_directories(base / "logs");
    std::ofstream(base / "in.json") << BattleWith(R"({"troop": "Man", "x": -10, "z": 0})");
    // Without the pipe the picture path would be an ordinary new file and the run would test
    // something else.
    ASSERT_EQ(::mkfifo((base / "p.png").c_str(), 0600), 0);
    // Nobody reads from the pipe, so a program that opened it for writing in the usual blocking
    // way would hang, and the wait in RunSim with it. The refusal has to come from looking at the
    // file type first.
    const SimRun r = RunSim(base, {"battle", "in.json", "--picture", "p.png"}, base / "logs");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    // Writing a temporary file and renaming it over the target would never open the pipe, yet
    // would replace it; this check catches that.
    EXPECT_TRUE(fs::is_fifo(base / "p.png"));
    fs::remove_all(base);
}

}  // namespace
