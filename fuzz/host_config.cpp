// The host bridge's own answers (data/host.json): refused with one line, or accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "tools/HostConfig.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HostConfigLoad r = ParseHostConfig(text, "host.json");
    if (!r.ok()) fuzz::RequireOneLine(r.error);
    return 0;
}
