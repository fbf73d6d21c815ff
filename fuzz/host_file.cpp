// A --host file (the recording host's answers): refused with one line, or accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/host/RecordingHost.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecordingHostLoad r = ParseRecordingHost(text, "host.json");
    if (!r.host) fuzz::RequireOneLine(r.error);
    return 0;
}
