// Battlefield design files as the game reads them. An accepted file keeps every standing prop off
// the field and its fog density in range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "army/EnvironmentFile.h"
#include "army/PropKinds.h"
#include "core/BattleBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rf::EnvironmentFileResult r = rf::ParseEnvironmentFile(text, "Forest.json");
    if (!r.design) {
        rf::fuzz::RequireOneLine(r.error);
        rf::fuzz::Require(!r.error.empty(), "a refused file says why");
        return 0;
    }
    rf::fuzz::Require(r.design->fog.density >= 0.0f && r.design->fog.density <= 1.0f, "fog density in range");
    for (const rf::PropPlacement& p : r.design->props)
        rf::fuzz::Require(rf::IsFlatMark(p.kind) || !rf::InsideBattleBounds(p.x, p.z), "standing props off the field");
    return 0;
}
