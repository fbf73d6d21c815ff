/*
 * Formats floats through std::to_chars, which ignores the locale, so the decimal mark is always a
 * point.
 */
#include "tools/sim/FloatText.h"

#include <charconv>

namespace rf::sim {

std::string ShortestFloat(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string ShortestFloatWithFraction(float value) {
    std::string s = ShortestFloat(value);
    // "3" becomes "3.0"; exponents, "inf" and "nan" stay unchanged.
    if (s.find_first_of(".eEni") == std::string::npos) s += ".0";
    return s;
}

}  // namespace rf::sim
