/*
 * A shell runs the command: standard output streams back through a pipe, while standard error goes
 * to a temporary file that is read after the process ends.
 */
#pragma once
// Runs the built ragfield-sim binary headless, keeping its exit status, standard output and
// standard error apart.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rf::test {

struct SimRun {
    int status = -1;
    std::string out, err;
};

inline SimRun RunSim(const std::string& args) {
    SimRun r;
    // The process id keeps test programs running side by side apart; calls within one process
    // share the name, so they must not overlap.
    const auto errFile = std::filesystem::temp_directory_path() / ("ragfield-sim-err-" + std::to_string(getpid()));
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " RAGFIELD_BUILD_DIR "/ragfield-sim ") +
                                args + " 2>" + errFile.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux, exit 3 arrives as 768.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    std::filesystem::remove(errFile);
    return r;
}

}  // namespace rf::test
