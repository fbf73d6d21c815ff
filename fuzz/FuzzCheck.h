#pragma once
// What every loader promises on any input, checked by the fuzz targets: it returns (no crash, no
// escaping exception) and each problem is one line of printable text of modest length.
#include <cstdlib>
#include <cstdio>
#include <string_view>

namespace rf::fuzz {

inline void RequireOneLine(std::string_view message) {
    bool ok = message.size() <= 1000;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) ok = false;
    }
    if (ok) return;
    std::fprintf(stderr, "not one printable line of at most 1000 bytes (%zu bytes): ", message.size());
    for (const char c : message.substr(0, 400)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) std::fprintf(stderr, "\\x%02x", byte);
        else std::fputc(c, stderr);
    }
    std::fputc('\n', stderr);
    std::abort();
}

inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace rf::fuzz
