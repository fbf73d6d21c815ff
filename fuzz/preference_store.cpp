// The preference store reading whatever file it finds: a damaged file is reported in one line and
// kept aside, the store starts empty, and nothing it reads can crash it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = fs::temp_directory_path() / ("ragfield-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        rf::Log log(false);
        rf::PreferenceStore store(file, &log);
        for (const std::string& line : log.Lines()) rf::fuzz::RequireOneLine(line);
        (void)store.GetInt("level");
        (void)store.GetFloat("volume");
        (void)store.GetString("lang");
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    return 0;
}
