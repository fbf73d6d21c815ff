#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace rf::sim {

namespace {

bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

template <class Int>
bool ParseInt(std::string_view s, Int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::vector<std::string> SplitComma(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) comma = s.size();
        parts.emplace_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

const std::vector<OptionInfo>& OptionTable() {
    static const std::vector<OptionInfo> table = {
        {"max-seconds", "S", "stop after S seconds of game time (default 600, at most 86400) with result Timeout"},
        {"log", "", "write the game's debug log (the battle's course) to stderr"},
        {"count", "N", "units per side, 1-5000"},
        {"troops", "A,B,...", "troop types to mix (default every regular troop)"},
        {"level", "L", "stat level 0, 1 or 2 (default 0)"},
        {"seed", "S", "random seed 0-4294967295 (default 1)"},
        {"picture", "PNG", "also write a picture of the battle as seen by the battle camera"},
        {"at", "SECONDS", "game time of the picture (default 0)"},
        {"size", "WxH", "picture size (default 1280x720, each side 16-8192)"},
    };
    return table;
}

const std::vector<CommandInfo>& CommandTable() {
    static const std::vector<CommandInfo> table = {
        {Command::Battle, "battle", "FILE",
         {"run the battle described by FILE (\"-\" reads standard input):",
          "{\"seed\": 7, \"blue\": [{\"troop\": \"Knight\", \"x\": -10, \"z\": 0, \"level\": 0}], \"red\": [...]}"},
         {"max-seconds", "log", "picture", "at", "size"}},
        {Command::Balance, "balance", "FILE",
         {"lay out and run a balance battle:",
          "{\"seed\": 7, \"xPos\": 10, \"blue\": [{\"troop\": \"Knight\", \"level\": 0}], \"red\": [...]}",
          "optional \"zTop\" (15), \"xOffset\" (5), \"zOffset\" (5); every unit must land on the field"},
         {"max-seconds", "log", "picture", "at", "size"}},
        {Command::Profile, "profile", "", {"run a profiling battle of --count units per side"},
         {"count", "troops", "level", "seed", "max-seconds", "log", "picture", "at", "size"}},
        {Command::Roster, "roster", "", {"print the troop roster with every level's stats as one line of JSON"}, {}},
    };
    return table;
}

std::string HelpText() {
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
        for (size_t i = 0; i < c.help.size(); ++i) out += "  " + pad(i == 0 ? head : "", 16) + c.help[i] + "\n";
        std::string takes = "options:";
        for (const char* o : c.options) takes += std::string(" --") + o;
        if (c.options.empty()) takes += " none";
        out += "  " + pad("", 16) + takes + "\n";
    }
    out += "\noptions (before or after the command, as --opt V or --opt=V):\n";
    for (const OptionInfo& o : OptionTable())
        out += "  " + pad(std::string("--") + o.name + (*o.value ? std::string(" ") + o.value : ""), 18) + o.help + "\n";
    out += "  " + pad("--help", 18) + "show this text\n";
    out += "\nexit status: 0 for a finished run (Timeout included), 2 for bad input or usage, 1 for an internal failure\n";
    return out;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    SimOptions o;
    std::vector<std::string> positional;
    std::vector<std::string> given;  // option names, checked against the command once it is known
    bool help = false;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2), value;
        bool hasValue = false;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name != "help") given.push_back(name);
        if (name == "help") {
            help = true;
        } else if (name == "log") {
            if (hasValue) return fail("--log takes no value");
            o.log = true;
        } else if (name == "max-seconds") {
            if (!takeValue()) return fail("--max-seconds needs a value");
            if (!ParseDouble(value, o.maxSeconds) || o.maxSeconds <= 0 || o.maxSeconds > kMaxSecondsLimit)
                return fail("--max-seconds: expected a positive number of at most 86400, got \"" + value + "\"");
        } else if (name == "count") {
            if (!takeValue()) return fail("--count needs a value");
            if (!ParseInt(value, o.count) || o.count < 1 || o.count > kMaxCountPerSide)
                return fail("--count: expected a whole number 1 ... 5000, got \"" + value + "\"");
        } else if (name == "troops") {
            if (!takeValue()) return fail("--troops needs a value");
            o.troops = SplitComma(value);
            for (const auto& t : o.troops)
                if (t.empty()) return fail("--troops: empty troop name in \"" + value + "\"");
        } else if (name == "level") {
            if (!takeValue()) return fail("--level needs a value");
            if (!ParseInt(value, o.level) || o.level < 0 || o.level > 2)
                return fail("--level: expected 0, 1 or 2, got \"" + value + "\"");
        } else if (name == "seed") {
            if (!takeValue()) return fail("--seed needs a value");
            if (!ParseInt(value, o.seed)) return fail("--seed: expected an integer 0 ... 4294967295, got \"" + value + "\"");
        } else if (name == "picture") {
            if (!takeValue() || value.empty()) return fail("--picture needs a file name");
            o.picture = value;
        } else if (name == "at") {
            if (!takeValue()) return fail("--at needs a value");
            if (!ParseDouble(value, o.pictureAt) || o.pictureAt < 0)
                return fail("--at: expected a number of seconds of at least 0, got \"" + value + "\"");
        } else if (name == "size") {
            if (!takeValue()) return fail("--size needs a value");
            auto x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(std::string_view(value).substr(0, x), w) ||
                !ParseInt(std::string_view(value).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return fail("--size: expected WIDTHxHEIGHT with each side 16-8192, got \"" + value + "\"");
            o.pictureWidth = w;
            o.pictureHeight = h;
        } else {
            return fail("unknown option --" + name);
        }
    }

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
    const size_t wantFiles = *info->arguments ? 1 : 0;
    for (const std::string& name : given) {
        bool takes = false;
        for (const char* allowed : info->options) takes |= name == allowed;
        if (takes) continue;
        std::string list;
        for (const char* allowed : info->options) list += std::string(list.empty() ? "" : ", ") + "--" + allowed;
        return fail("--" + name + " does not apply to " + cmd + " (" + cmd + " takes " +
                    (list.empty() ? std::string("no options") : list) + ")");
    }
    if (positional.size() - 1 < wantFiles) return fail(cmd + " needs a FILE (\"-\" for standard input)");
    if (positional.size() - 1 > wantFiles) return fail("unexpected argument \"" + positional[wantFiles + 1] + "\"");
    if (wantFiles) o.file = positional[1];
    if (o.command == Command::Profile && o.count < 1) return fail("profile needs --count N");
    return {o, ""};
}

}  // namespace rf::sim
