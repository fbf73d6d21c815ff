/*
 * Splits the shared start options from a program's own arguments and settles the content folder
 * for the run. TakeStartArgs only gathers; ChooseContentFolder then searches with what was
 * gathered and sets the folder, looking at neither `error` nor `version`, so the caller has to act
 * on those itself. The file-wide flag behind ContentNamedByUser is false until that search has
 * run.
 */
#include "tools/StartArgs.h"

#include <cstdlib>

#include "platform/ContentFolder.h"

#ifndef RAGFIELD_VERSION
#define RAGFIELD_VERSION "0"
#endif
#ifndef RAGFIELD_GIT_COMMIT
#define RAGFIELD_GIT_COMMIT ""
#endif
#ifndef RAGFIELD_INSTALLED_CONTENT
#define RAGFIELD_INSTALLED_CONTENT "../share/ragfield"
#endif

namespace rf {

namespace {
bool namedByUser = false;
}

StartArgs TakeStartArgs(const std::vector<std::string>& args) {
    StartArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--version") {
            out.version = true;
        } else if (a == "--content" || a.rfind("--content=", 0) == 0) {
            std::string value;
            if (a == "--content") {
                if (i + 1 >= args.size()) {
                    out.error = "--content needs a folder";
                    continue;
                }
                // The next argument is taken whatever it looks like: `--content --version` names a
                // folder called "--version".
                value = args[++i];
            } else {
                // "--content=" is 10 characters long, so `--content=data` leaves "data".
                value = a.substr(10);
            }
            // A repeated option replaces the earlier folder, but an error once set stays.
            if (value.empty()) out.error = "--content needs a folder";
            else out.content = value;
        } else {
            out.rest.push_back(a);
        }
    }
    return out;
}

std::string VersionLine(const std::string& program) {
    std::string line = program + " " + RAGFIELD_VERSION;
    if (*RAGFIELD_GIT_COMMIT) line += std::string(" (commit ") + RAGFIELD_GIT_COMMIT + ")";
    return line;
}

bool ChooseContentFolder(const StartArgs& start, std::string& error, int& exitCode) {
    ContentSearch search;
    search.option = start.content;
    if (const char* env = std::getenv("RAGFIELD_DATA")) search.environment = env;
    search.executable = RunningExecutable();
    search.installedRelative = RAGFIELD_INSTALLED_CONTENT;
    // Entries without which nothing of the game starts.
    search.required = {"roster.json", "levels.json", "boss-shop.json", "troops"};
    ContentFound found = FindContentFolder(search);
    // Stored before the failure check, so the answer also holds when no folder was found.
    namedByUser = found.userNamed;
    if (!found.ok()) {
        error = found.error;
        exitCode = found.userNamed ? 2 : 1;
        return false;
    }
    SetContentFolder(found.dir);
    return true;
}

bool ContentNamedByUser() { return namedByUser; }

}  // namespace rf
