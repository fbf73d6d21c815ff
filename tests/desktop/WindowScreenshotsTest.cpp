// The store picture tool in the game window, as a developer runs it: `ragfield --screenshots T
// --auto S` writes what the window shows at the format's size into the desktop folder, numbered
// on, and prints each file; with --host the host's calls are printed too. The window runs on the
// off-screen driver and is closed as a desktop closes it (SIGTERM becomes a quit).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG width, height and colour type (2 RGB, 6 RGBA) from its header.
std::array<int, 3> PngHeader(const fs::path& file) {
    const std::string b = Slurp(file);
    if (b.size() < 26) return {0, 0, -1};
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {be(16), be(20), static_cast<unsigned char>(b[25])};
}

TEST(WindowScreenshots, TheWindowTakesTimedPicturesOfWhatItShowsIntoTheDesktopFolder) {
    const fs::path dir = fs::temp_directory_path() / ("ragfield-window-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "host.json") << R"({"getChannel": "oppo", "getAge": 12, "getReward": true})";

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {RAGFIELD_BUILD_DIR "/ragfield", "--screenshots", "iPhone", "--orientation", "Landscape",
                                     "--auto", "0.5", "--transparent", "--host", (dir / "host.json").string(),
                                     "--data-dir", (dir / "data").string()};
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + dir.string(), "XDG_DESKTOP_DIR=" + (dir / "desk").string(),
                                    "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (const char* keep : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // Pictures are written whole (renamed into place), so the second one standing means two taken.
    const fs::path folder = dir / "desk" / "5.5 Inch";
    int raw = 0;
    bool exited = false;
    for (int i = 0; i < 1200 && !fs::exists(folder / "Screenshot_1.png"); ++i) {
        if (::waitpid(child, &raw, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!exited) {
        ::kill(child, SIGTERM);
        ::waitpid(child, &raw, 0);
    }
    const std::string out = Slurp(dir / "out"), err = Slurp(dir / "err");
    EXPECT_FALSE(exited) << "the window ended by itself: " << err;
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;
    for (int n : {0, 1}) {
        const fs::path picture = folder / ("Screenshot_" + std::to_string(n) + ".png");
        EXPECT_EQ(PngHeader(picture), (std::array<int, 3>{2208, 1242, 6})) << picture;  // RGBA: --transparent
        EXPECT_NE(out.find("picture " + picture.string() + "\n"), std::string::npos) << out;
    }
    EXPECT_NE(out.find("host changeState(1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("host getAge()\n"), std::string::npos) << out;  // the menu's age plate
    fs::remove_all(dir);
}

}  // namespace
