#pragma once
// Runs the ragfield-sim binary of this build with a command line and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace rf::test {

struct SimRun {
    int status = -1;
    std::string out;
};

// Standard output, and standard error too when `withErrors` (otherwise it is dropped). Without
// `prefixBinary`, `args` is the whole command line (to run the binary under `env`, say).
inline SimRun RunSim(const std::string& args, bool withErrors = false, bool prefixBinary = true) {
    SimRun r;
    const std::string command =
        (prefixBinary ? std::string(RAGFIELD_BUILD_DIR "/ragfield-sim ") : std::string()) + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace rf::test
