/*
 * Reads the runner's arguments into SimOptions and prints the help text. ParseCommandLine walks
 * the arguments once, checks each option's value on the spot and notes its name. Only then does it
 * find the command, test the noted names against the command's row in CommandTable, count the
 * files and apply the rules that span several options. HelpText is built from both tables, but the
 * parser reads only CommandTable: an option needs its own branch in ParseCommandLine, a row in
 * OptionTable to be described, and its name in the row of each command that takes it.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "tools/ScreenShotsManager.h"
#include "platform/JsonText.h"
#include "tools/sim/BattleFile.h"

namespace rf::sim {

namespace {

// Takes the whole text or nothing: "1.5s" fails because p stops before the end. from_chars also
// reads "inf" and "nan", which isfinite turns away, and it accepts no leading space or plus sign.
// After a failure out may already hold a number, so callers must not use it.
bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The target type sets the range: "-1" reads as an int but not as a uint32_t, and 4294967296
// overflows a uint32_t, which from_chars reports as an error.
template <class Int>
bool ParseInt(std::string_view s, Int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "YYYY-MM-DDTHH:MM:SS" with each field in its range (days up to 31 in any month).
bool IsDateTime(std::string_view s) {
    // The length test comes first, so the fixed positions read after it exist.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ParseInt(s.substr(0, 4), year) || !ParseInt(s.substr(5, 2), month) || !ParseInt(s.substr(8, 2), day) ||
        !ParseInt(s.substr(11, 2), hour) || !ParseInt(s.substr(14, 2), minute) || !ParseInt(s.substr(17, 2), second))
        return false;
    // A leap second written as 60 is refused.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 59 && year >= 0;
}

// Keeps empty pieces: "A,,B" gives "A", "" and "B", and an empty text gives one empty piece.
// ParseCommandLine relies on this to refuse a stray comma in --troops.
std::vector<std::string> SplitComma(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    // start may equal the size, which yields the empty piece after a trailing comma. The last
    // piece sets start to size + 1 and so ends the loop.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) comma = s.size();
        parts.emplace_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

// The rows appear in --help in this order. The table is built on the first call and lives until
// the program ends, so the reference stays valid. Defaults and ranges in the texts are plain
// words: they must be changed by hand along with SimOptions and the checks in ParseCommandLine.
const std::vector<OptionInfo>& OptionTable() {
    static const std::vector<OptionInfo> table = {
        {"max-seconds", "S", "stop after S seconds of game time (default 600, matrix 120; at most 86400) with result Timeout"},
        {"log", "", "write the game's debug log (the battle's course) to stderr"},
        {"count", "N", "units per side, 1-5000"},
        {"troops", "A,B,...", "troop types to mix (default every regular troop)"},
        {"level", "L", "stat level 0, 1 or 2 (default 0)"},
        {"seed", "S", "random seed 0-4294967295 (default 1)"},
        {"picture", "PNG", "also write a picture of the battle as seen by the battle camera"},
        {"at", "SECONDS", "game time of the picture (default 0)"},
        {"size", "WxH", "picture size (default 1280x720, each side 16-8192); play: the screen"},
        {"gold", "G", "matrix: gold each side spends on its troop (default 1000)"},
        {"seeds", "N", "matrix: seeds 1 ... N for every pair and colour (default 10)"},
        {"jobs", "J", "matrix: worker processes, 1-1024 (default: one per core)"},
        {"mirror", "", "matrix: every troop against itself, 10 v 10 (how fair the colours are)"},
        {"threads", "N", "worker threads per battle, 1-256 (default: one per core); the result never depends on it"},
        {"levels", "FILE", "the level file (default data/levels.json)"},
        {"environment", "NAME", "the field: Forest, Icy, Island, Volcano, AncientGreece or Epic (default: the file's, the level's, or Forest)"},
        {"overview", "", "the picture from high above the field instead of the battle camera"},
        {"data-dir", "DIR", "the folder that holds prefs.json (play: and battles/)"},
        {"host", "FILE", "play: a recording host answering from FILE; dumps add the host calls since the last dump"},
        {"now", "DATE", "the clock of stored dates, as 2000-01-01T00:00:00 (the default)"},
        {"out", "DIR", "screenshots: the folder the store format folders are made in (required)"},
        {"transparent", "", "screenshots: RGBA pictures with a see-through sky (default RGB)"},
        {"target", "T", "screenshots: one format, Icon, Icon512, Icon312x390, Feature, Android, iPhone or iPad (default all)"},
        {"orientation", "O", "screenshots: Portrait (the default) or Landscape, for Android, iPhone and iPad"},
    };
    return table;
}

// The arguments text also steers the parser: empty means no file, a leading '[' makes the file
// optional, and anything else makes it required. ParseCommandLine keeps a pointer to a row while
// it works, which the static table allows.
const std::vector<CommandInfo>& CommandTable() {
    static const std::vector<CommandInfo> table = {
        {Command::Battle, "battle", "FILE",
         {"run the battle described by FILE (\"-\" reads standard input):",
          "{\"seed\": 7, \"blue\": [{\"troop\": \"Knight\", \"x\": -10, \"z\": 0, \"level\": 0}], \"red\": [...]}",
          "or with a level in place of the red army:",
          "{\"seed\": 7, \"level\": {\"mode\": \"campaign\", \"number\": 4, \"bonusGold\": true}, \"blue\": [...]}",
          "optional \"environment\": \"Icy\" names the field (--environment wins); it never changes the result"},
         {"max-seconds", "log", "picture", "at", "size", "levels", "environment", "overview", "threads"}},
        {Command::Balance, "balance", "FILE",
         {"lay out and run a balance battle:",
          "{\"seed\": 7, \"xPos\": 10, \"blue\": [{\"troop\": \"Knight\", \"level\": 0}], \"red\": [...]}",
          "optional \"zTop\" (15), \"xOffset\" (5), \"zOffset\" (5); every unit must land on the field"},
         {"max-seconds", "log", "picture", "at", "size", "environment", "overview", "threads"}},
        {Command::Profile, "profile", "", {"run a profiling battle of --count units per side"},
         {"count", "troops", "level", "seed", "max-seconds", "log", "picture", "at", "size", "environment", "overview", "threads"}},
        {Command::Roster, "roster", "", {"print the troop roster with every level's stats as one line of JSON"}, {}},
        {Command::Matrix, "matrix", "",
         {"equal-gold battles between every two troops, both colours, seeds 1 ... N; prints",
          "{\"troops\": [...], \"cells\": [[{\"w\": n, \"d\": n, \"l\": n, \"t\": n}, ...], ...], \"share\": [...]}"},
         {"troops", "gold", "seeds", "jobs", "level", "picture", "max-seconds", "mirror", "log"}},
        {Command::Levels, "levels", "", {"print every campaign and epic level as JSON"}, {"levels"}},
        {Command::Progress, "progress", "[SCRIPT]",
         {"start the game on DIR/prefs.json (--data-dir is required), run SCRIPT's steps (a JSON list of",
          "{\"won\"|\"lost\": \"campaign\"|\"epic\", \"number\": N}, {\"gems\": N}, {\"upgrade\": TROOP},",
          "{\"buy\": BOSS}) and print the stored progress"},
         {"data-dir", "now", "levels"}},
        {Command::Play, "play", "SCRIPT",
         {"play the game from its main menu by a script and print a JSON line at each dump:",
          "{\"seed\": 1, \"steps\": [{\"waitFor\": \"Main_Gui/playCustom_Btn\"}, {\"click\": \"Main_Gui/playCustom_Btn\"}, {\"dump\": \"end\"}]}",
          "--picture DIR writes DIR/<label>.png at each dump"},
         {"size", "data-dir", "picture", "max-seconds", "log", "now", "host", "threads"}},
        {Command::Screenshots, "screenshots", "[FILE]",
         {"pose the battle FILE (default: the demo battle) at --at seconds and draw it at the store sizes, as",
          "DIR/<format>/Screenshot_<n>.png numbered from 0 in table order; prints",
          "{\"pictures\": [{\"file\": \"Icon/Screenshot_0.png\", \"width\": 1024, \"height\": 1024}, ...]}"},
         {"out", "at", "transparent", "target", "orientation", "environment", "levels", "log", "threads"}},
        {Command::Menu, "menu", "",
         {"run the main menu's display fight (default 10 s) and print",
          "{\"seconds\": 10, \"frames\": 600, \"arrows\": n, \"bullets\": n, \"hitReactions\": n, \"sounds\": {...}}"},
         {"max-seconds", "picture", "at", "size", "log", "threads"}},
    };
    return table;
}

std::string HelpText() {
    // Fills text up to width, or adds one space when it is already that long, so the description
    // never touches it: "--environment NAME" has 18 characters and gets a single space in the
    // 18-wide column.
    auto pad = [](std::string text, size_t width) {
        if (text.size() < width) text.append(width - text.size(), ' ');
        else text += ' ';
        return text;
    };
    std::string out =
        "usage: ragfield-sim COMMAND [FILE] [OPTIONS]\n"
        "\n"
        "Runs Ragfield battles headless and prints their result as one line of JSON.\n"
        "\n"
        "commands:\n";
    for (const CommandInfo& c : CommandTable()) {
        const std::string head = std::string(c.name) + (*c.arguments ? std::string(" ") + c.arguments : "");
        // The command's name stands on its first help line only; the others start with blanks of
        // the same width.
        for (size_t i = 0; i < c.help.size(); ++i) out += "  " + pad(i == 0 ? head : "", 16) + c.help[i] + "\n";
        std::string takes = "options:";
        for (const char* o : c.options) takes += std::string(" --") + o;
        // The roster command has an empty list, so its line reads "options: none".
        if (c.options.empty()) takes += " none";
        out += "  " + pad("", 16) + takes + "\n";
    }
    out += "\noptions (before or after the command, as --opt V or --opt=V):\n";
    for (const OptionInfo& o : OptionTable())
        out += "  " + pad(std::string("--") + o.name + (*o.value ? std::string(" ") + o.value : ""), 18) + o.help + "\n";
    // These three have no row in OptionTable. ParseCommandLine handles --help but would refuse
    // --content and --version as unknown options, so they must be taken out of the arguments
    // before it runs.
    out += "  " + pad("--content DIR", 18) + "the game's content folder (default: RAGFIELD_DATA, else the one beside the executable)\n";
    out += "  " + pad("--version", 18) + "print the version and exit\n";
    out += "  " + pad("--help", 18) + "show this text\n";
    out += "\nexit status: 0 for a finished run (Timeout included), 2 for bad input or usage, 1 for an internal failure\n";
    return out;
}

// Stops at the first problem, so the order of the checks decides which message the user sees. An
// option given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    SimOptions o;
    std::vector<std::string> positional;
    std::vector<std::string> given;  // option names, checked against the command once it is known
    bool help = false;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" stands for standard input and must count as positional. So do "--" and
        // single-dash words such as "-h", since only "--" followed by at least one character
        // starts an option.
        if (a.size() < 3 || a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2), value;
        bool hasValue = false;
        // Only the first '=' splits, so "--out=a=b" gives the name "out" and the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Uses the text after '=' or else eats the next argument, moving i so that the loop skips
        // it. That argument is taken whatever it looks like: in "--out --log" the folder is
        // "--log". Call this once per option, as a second call could eat another argument.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // A whole-number option at least 1 (and at most `most` when given); empty when it reads.
        auto wholeNumber = [&](int& out, int most = 0) -> std::string {
            const std::string opt = "--" + name;
            if (!takeValue()) return opt + " needs a value";
            // Zero is refused, so for --jobs and --threads the initial 0 can only mean that the
            // option was left out.
            if (ParseInt(value, out) && out >= 1 && (most == 0 || out <= most)) return "";
            return opt + ": expected a whole number " + (most ? "1 ... " + std::to_string(most) : std::string("of at least 1")) +
                   ", got \"" + value + "\"";
        };
        if (name != "help") given.push_back(name);
        if (name == "help") {
            help = true;
        } else if (name == "log") {
            // "--log=1" stops here, while in "--log 1" the 1 becomes a positional argument.
            if (hasValue) return fail("--log takes no value");
            o.log = true;
        } else if (name == "host") {
            // The empty test catches "--host=", which counts as having a value.
            if (!takeValue() || value.empty()) return fail("--host needs a file name");
            o.host = value;
        } else if (name == "transparent") {
            if (hasValue) return fail("--transparent takes no value");
            o.transparent = true;
        } else if (name == "out") {
            if (!takeValue() || value.empty()) return fail("--out needs a folder");
            o.out = value;
        } else if (name == "target") {
            if (!takeValue()) return fail("--target needs a value");
            // Only checks that the name is known; o keeps the text, not the format that was looked
            // up.
            if (!ResolutionNamed(value))
                return fail("--target: unknown target \"" + value + "\" (Icon, Icon512, Icon312x390, Feature, Android, iPhone, iPad)");
            o.target = value;
        } else if (name == "orientation") {
            if (!takeValue()) return fail("--orientation needs a value");
            if (!OrientationNamed(value)) return fail("--orientation: unknown orientation \"" + value + "\" (Portrait, Landscape)");
            o.orientation = value;
        } else if (name == "max-seconds") {
            if (!takeValue()) return fail("--max-seconds needs a value");
            if (!ParseDouble(value, o.maxSeconds) || o.maxSeconds <= 0 || o.maxSeconds > kMaxSecondsLimit)
                return fail("--max-seconds: expected a positive number of at most 86400, got \"" + value + "\"");
            // Lets the menu and matrix defaults below tell an explicit "--max-seconds 600" from
            // the initial 600.
            o.maxSecondsGiven = true;
        } else if (name == "gold") {
            if (std::string e = wholeNumber(o.gold); !e.empty()) return fail(e);
            // Needed by the --mirror check, since an explicit "--gold 1000" leaves the same value
            // as the default.
            o.goldGiven = true;
        } else if (name == "seeds") {
            if (std::string e = wholeNumber(o.seeds); !e.empty()) return fail(e);
        } else if (name == "jobs") {
            if (std::string e = wholeNumber(o.jobs, 1024); !e.empty()) return fail(e);
        } else if (name == "threads") {
            if (std::string e = wholeNumber(o.threads, kMaxThreads); !e.empty()) return fail(e);
        } else if (name == "mirror") {
            if (hasValue) return fail("--mirror takes no value");
            o.mirror = true;
        } else if (name == "count") {
            if (std::string e = wholeNumber(o.count, kMaxCountPerSide); !e.empty()) return fail(e);
        } else if (name == "troops") {
            if (!takeValue()) return fail("--troops needs a value");
            // Replaces the list of an earlier --troops. The names are not looked up here, so an
            // unknown troop passes the parser.
            o.troops = SplitComma(value);
            for (const auto& t : o.troops)
                if (t.empty()) return fail("--troops: empty troop name in \"" + value + "\"");
        } else if (name == "level") {
            if (!takeValue()) return fail("--level needs a value");
            if (!ParseInt(value, o.level) || o.level < 0 || o.level > 2)
                return fail("--level: expected 0, 1 or 2, got \"" + value + "\"");
        } else if (name == "seed") {
            if (!takeValue()) return fail("--seed needs a value");
            // The uint32_t type of o.seed does the range check, so negative and larger numbers
            // already fail in ParseInt.
            if (!ParseInt(value, o.seed)) return fail("--seed: expected an integer 0 ... 4294967295, got \"" + value + "\"");
        } else if (name == "picture") {
            if (!takeValue() || value.empty()) return fail("--picture needs a file name");
            o.picture = value;
        } else if (name == "data-dir") {
            if (!takeValue() || value.empty()) return fail("--data-dir needs a folder");
            o.dataDir = value;
        } else if (name == "now") {
            if (!takeValue()) return fail("--now needs a value");
            if (!IsDateTime(value)) return fail("--now: expected YYYY-MM-DDTHH:MM:SS, got \"" + value + "\"");
            o.now = value;
        } else if (name == "at") {
            if (!takeValue()) return fail("--at needs a value");
            if (!ParseDouble(value, o.pictureAt) || o.pictureAt < 0)
                return fail("--at: expected a number of seconds of at least 0, got \"" + value + "\"");
        } else if (name == "size") {
            if (!takeValue()) return fail("--size needs a value");
            auto x = value.find('x');
            int w = 0, h = 0;
            // For "1280x720" x is 4 and the halves are "1280" and "720". The npos test must come
            // first, because npos + 1 wraps to 0. A second x, as in "1280x720x2", leaves "720x2",
            // which ParseInt refuses.
            if (x == std::string::npos || !ParseInt(std::string_view(value).substr(0, x), w) ||
                !ParseInt(std::string_view(value).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return fail("--size: expected WIDTHxHEIGHT with each side 16-8192, got \"" + value + "\"");
            o.pictureWidth = w;
            o.pictureHeight = h;
        } else if (name == "environment") {
            if (!takeValue()) return fail("--environment needs a value");
            if (!ParseBattleEnvironment(value))
                return fail("--environment: unknown environment " + QuotedForMessage(value) + " (" + BattleEnvironmentNames() + ")");
            o.environment = value;
        } else if (name == "overview") {
            if (hasValue) return fail("--overview takes no value");
            o.overview = true;
        } else if (name == "levels") {
            if (!takeValue() || value.empty()) return fail("--levels needs a file name");
            o.levelsFile = value;
        } else {
            return fail("unknown option --" + name);
        }
    }

    // Help wins over a missing or unknown command and over options that do not fit it, but a
    // malformed or unknown option has already failed in the loop.
    if (help) {
        o.command = Command::Help;
        return {o, ""};
    }
    if (positional.empty()) return fail("no command given (try --help)");
    const std::string& cmd = positional[0];
    const CommandInfo* info = nullptr;
    for (const CommandInfo& c : CommandTable())
        if (cmd == c.name) info = &c;
    if (!info) return fail("unknown command \"" + cmd + "\" (try --help)");
    o.command = info->command;
    // For example, "roster --seed 3" gives "--seed does not apply to roster (roster takes no
    // options)".
    for (const std::string& name : given) {
        bool takes = false;
        for (const char* allowed : info->options) takes |= name == allowed;
        if (takes) continue;
        std::string list;
        for (const char* allowed : info->options) list += std::string(list.empty() ? "" : ", ") + "--" + allowed;
        return fail("--" + name + " does not apply to " + cmd + " (" + cmd + " takes " +
                    (list.empty() ? std::string("no options") : list) + ")");
    }
    // An argument in brackets may be left out: progress without a script only starts the game.
    const bool optionalFile = info->arguments[0] == '[';
    // With "progress" alone positional has one entry and wantFiles is 0; with "progress s.json" it
    // has two and wantFiles is 1. "battle" alone still wants 1, which the next line reports as
    // missing.
    const size_t wantFiles = *info->arguments && !(optionalFile && positional.size() == 1) ? 1 : 0;
    // positional holds at least the command here, so size() - 1 cannot wrap.
    if (positional.size() - 1 < wantFiles) return fail(cmd + " needs a FILE (\"-\" for standard input)");
    // The entry named is the first beyond the command and its file: "b" in "battle a b", "x" in
    // "roster x".
    if (positional.size() - 1 > wantFiles) return fail("unexpected argument \"" + positional[wantFiles + 1] + "\"");
    if (wantFiles) o.file = positional[1];
    // --count accepts nothing below 1, so a smaller count is the initial 0 and means that the
    // option is absent.
    if (o.command == Command::Profile && o.count < 1) return fail("profile needs --count N");
    // This default and the matrix's differ from the one in SimOptions, so they have to wait until
    // the command is known.
    if (o.command == Command::Menu && !o.maxSecondsGiven) o.maxSeconds = 10.0;
    if (o.command == Command::Matrix) {
        if (!o.maxSecondsGiven) o.maxSeconds = 120.0;
        if (o.mirror && o.goldGiven) return fail("--gold has no meaning with --mirror (mirror battles are 10 v 10)");
        if (o.mirror && !o.picture.empty()) return fail("--picture draws the matrix, not the --mirror figure");
    }
    if (o.command == Command::Screenshots) {
        // An empty out means that the option is absent, as --out refuses an empty folder. The same
        // holds for dataDir below.
        if (o.out.empty()) return fail("screenshots needs --out DIR (it never writes to the desktop unasked)");
        if (!o.orientation.empty() && o.target.empty()) return fail("--orientation needs --target");
    }
    if (o.command == Command::Progress && o.dataDir.empty())
        return fail("progress needs --data-dir DIR (the player's own store is never touched)");
    return {o, ""};
}

}  // namespace rf::sim
