/*
 * Turns stat numbers into panel text. The value is first rounded to hundredths in double, then
 * std::to_chars gives its shortest scientific digits, and LayOutGeneral rearranges those digits as
 * text without further arithmetic, so no second rounding creeps in.
 */
#include "army/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace rf {

namespace {

// Lays out shortest scientific digits ("-1.25e-01") in general format.
std::string LayOutGeneral(std::string_view sci) {
    std::string_view rest = sci;
    std::string sign;
    if (!rest.empty() && rest.front() == '-') {
        sign = "-";
        rest.remove_prefix(1);
    }
    const std::size_t e = rest.find('e');
    if (e == std::string_view::npos) return std::string(sci);  // inf or nan
    std::string digits;
    for (char c : rest.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::string_view expText = rest.substr(e + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    // from_chars takes a minus sign but not a plus, hence the strip above: "+02" would leave the
    // exponent at 0.
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    if (exponent < -4 || exponent >= 15) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // "1.25e-03" has digits 125 and exponent -3, so two zeros follow the point: 0.00125.
    if (exponent < 0) return sign + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t whole = std::size_t(exponent) + 1;
    // "3e+02" has one digit for three whole places and is padded to 300; "1.25e+01" falls through
    // to 12.5.
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

template <typename T>
std::string General(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return LayOutGeneral(std::string_view(buffer, std::size_t(result.ptr - buffer)));
}

}  // namespace

double RoundTwoDecimals(float value) {
    const double wide = value;
    if (!(std::fabs(wide) < 1e16)) return wide;  // also passes NaN through
    const double scaled = wide * 100.0;
    // floor goes down for negatives as well, so the fraction stays between 0 and 1: -0.125 scales
    // to -12.5, below is -13 (odd), and the half moves up to -12, giving -0.12.
    const double below = std::floor(scaled);
    const double fraction = scaled - below;  // exact for these magnitudes
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    return rounded / 100.0;
}

std::string GeneralText(double value) { return General(value); }

std::string GeneralText(float value) { return General(value); }

std::string StatText(float value) { return GeneralText(RoundTwoDecimals(value)); }

}  // namespace rf
