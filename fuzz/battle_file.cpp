// Battle files as the runner and the window read them: parsed with a placement box per unit, so
// the overlap check runs too. Accepted files keep every unit on its side of the field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "tools/sim/BattleFile.h"

using namespace rf;
using namespace rf::sim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FieldLimits limits;
    auto box = [](Army, float x, float z, bool) { return Bounds{{x, 0.5f, z}, {0.4f, 0.5f, 0.4f}}; };
    const FileResult<BattleFile> r = ParseBattleFile(text, limits, box);
    if (!r.value) {
        fuzz::RequireOneLine(r.error);
        fuzz::Require(!r.error.empty(), "a refused file says why");
        return 0;
    }
    for (const PlacedUnit& u : r.value->blue)
        fuzz::Require(u.x > -limits.boundsX && u.x < 0.0f && std::fabs(u.z) < limits.boundsZ, "blue units on their half");
    for (const PlacedUnit& u : r.value->red)
        fuzz::Require(u.x >= 0.0f && u.x < limits.boundsX && std::fabs(u.z) < limits.boundsZ, "red units on their half");
    return 0;
}
