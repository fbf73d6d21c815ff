#pragma once
// Reading the battlefield designs from data/environments/: one file per design, named after it
// (None.json is the main menu's backdrop). A problem is one line naming file and field
// (`Forest.json: fog.density: expected a number, got "thick"`).
#include <filesystem>
#include <string>
#include <string_view>

#include "army/EnvironmentDesign.h"

namespace rf {

struct EnvironmentFileResult {
    std::optional<EnvironmentDesign> design;
    std::string error;
};
// One design's file text; `file` names it in messages.
EnvironmentFileResult ParseEnvironmentFile(std::string_view text, const std::string& file);

struct EnvironmentsLoadResult {
    EnvironmentsContent content;
    std::string error;  // empty when every design's file was read
    bool ok() const { return error.empty(); }
};
// Reads `<dir>/<Name>.json` for every design None ... Epic.
EnvironmentsLoadResult LoadEnvironmentDesigns(const std::filesystem::path& dir);

}  // namespace rf
