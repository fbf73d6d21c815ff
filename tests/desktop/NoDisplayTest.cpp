// The game window without a display: it refuses with one line pointing to the headless runner
// instead of playing an invisible battle that never ends; the off-screen driver asked for by name
// still opens a window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/DisplayProbe.h"

namespace {

namespace fs = std::filesystem;

struct WindowRun {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game window with exactly `env` as its environment.
WindowRun RunWindow(std::vector<std::string> env) {
    const fs::path logs = fs::temp_directory_path() / ("ragfield-nodisplay-" + std::to_string(::getpid()));
    fs::create_directories(logs);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (logs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (logs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = RAGFIELD_BUILD_DIR "/ragfield";
    std::vector<char*> argv{program.data(), nullptr};
    // The sanitizer build's settings (suppressions) pass through.
    for (const char* keep : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    WindowRun r;
    if (posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
        int raw = 0;
        ::waitpid(child, &raw, 0);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    r.out = Slurp(logs / "out");
    r.err = Slurp(logs / "err");
    fs::remove_all(logs);
    return r;
}

TEST(NoDisplay, TheWindowRefusesWithOneLinePointingToTheRunner) {
    const std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    // No display at all, a display that does not answer, and a named driver that cannot start.
    const std::vector<std::vector<std::string>> envs = {
        {path},
        {path, "DISPLAY=:987"},
        {path, "SDL_VIDEODRIVER=x11", "DISPLAY=:987"},
    };
    for (const auto& env : envs) {
        SCOPED_TRACE(env.back());
        const WindowRun r = RunWindow(env);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("ragfield-sim"), std::string::npos) << r.err;
    }
}

TEST(NoDisplay, TheOffscreenDriverAskedForByNameIsAWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(rf::MissingDisplayReason(), "");
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":987", 1);
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_NE(rf::MissingDisplayReason(), "");
}

}  // namespace
