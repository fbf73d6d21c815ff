// Play scripts as `ragfield-sim play` checks them before running anything: any text is either
// refused with one line or accepted with dump labels that can name picture files and store picture
// steps that name a folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "tools/sim/PlayScript.h"

using namespace rf;
using namespace rf::sim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FileResult<PlayScript> r = ParsePlayScript(text, 1280, 720);
    if (!r.value) {
        fuzz::RequireOneLine(r.error);
        fuzz::Require(!r.error.empty(), "a refused script says why");
        return 0;
    }
    for (const PlayStep& step : r.value->steps) {
        if (step.action == PlayAction::Dump) fuzz::Require(IsDumpLabel(step.name), "dump labels are safe file names");
        if (step.action == PlayAction::Screenshots)
            fuzz::Require(!step.name.empty() && step.name.find('\0') == std::string::npos, "store pictures go to a named folder");
    }
    return 0;
}
