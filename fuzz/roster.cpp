// The troop roster file (roster.json) as the game loads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "army/Roster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rf::RosterLoadResult r = rf::Roster::Parse(text, "roster.json");
    if (!r.ok()) {
        rf::fuzz::RequireOneLine(r.error);
        rf::fuzz::Require(!r.error.empty(), "a refused roster says why");
    }
    return 0;
}
