// ragfield-sim: runs Ragfield battles headless and prints their result as one line of JSON.
// Exit status: 0 for a finished run, 2 for bad input or usage, 1 for an internal failure.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "army/Roster.h"
#include "army/RosterJson.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimOptions.h"

namespace {

constexpr const char* kProgram = "ragfield-sim";

int UsageError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return 2;
}

bool ReadInput(const std::string& file, std::string& text, std::string& error) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

int Run(const std::vector<std::string>& args) {
    using namespace rf;
    using namespace rf::sim;
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) return UsageError(parsed.error);
    const SimOptions& o = *parsed.options;
    if (o.command == Command::Help) {
        std::cout << HelpText();
        return 0;
    }

    RosterLoadResult roster = Roster::Load(Roster::DefaultFile());
    if (!roster.ok()) {
        std::cerr << kProgram << ": " << roster.error << "\n";
        return 1;  // the game's own data is broken: not the caller's input
    }
    if (o.command == Command::Roster) {
        std::cout << RosterJsonText(*roster.roster) << "\n";
        return 0;
    }

    std::string text, error;
    if (o.command == Command::Battle || o.command == Command::Balance) {
        if (!ReadInput(o.file, text, error)) return UsageError(error);
        std::string source = o.file == "-" ? "<stdin>" : o.file;
        if (o.command == Command::Battle) {
            auto file = ParseBattleFile(text, FieldLimits{}, nullptr);
            if (!file.value) return UsageError(source + ": " + file.error);
        } else {
            auto file = ParseBalanceFile(text);
            if (!file.value) return UsageError(source + ": " + file.error);
        }
    }
    std::cerr << kProgram << ": battles cannot be run yet: the troop templates and army spawning are still missing\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << kProgram << ": internal failure: " << e.what() << "\n";
        return 1;
    }
}
