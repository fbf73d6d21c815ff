// Balance files as the runner reads them. Accepted layouts start on the field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "tools/sim/BattleFile.h"

using namespace rf::sim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FileResult<BalanceFile> r = ParseBalanceFile(text);
    if (!r.value) {
        rf::fuzz::RequireOneLine(r.error);
        // RequireOneLine accepts an empty message, so emptiness needs its own check.
        rf::fuzz::Require(!r.error.empty(), "a refused file says why");
        return 0;
    }
    const FieldLimits limits;
    // Both bounds are exclusive. A NaN fails these comparisons as well, so an accepted file that
    // held one would abort here just like a position outside the field.
    rf::fuzz::Require(r.value->xPos > 0.0f && r.value->xPos < limits.boundsX, "xPos on the field");
    rf::fuzz::Require(r.value->zOffset > 0.0f, "columns move down");
    return 0;
}
