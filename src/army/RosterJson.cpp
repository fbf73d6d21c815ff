/*
 * Builds the roster's JSON text by appending to one string, with no document tree in between.
 * RosterJsonText walks the entries and, inside each, its stat levels. Names go through JsonString
 * and floats through JsonFloat, while integers are appended directly. Nothing is kept between
 * calls, and the roster is only read.
 */
#include "army/RosterJson.h"

#include "army/Roster.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rf {

namespace {

// A JSON string literal; UTF-8 passes through, quotes, backslashes and control bytes are escaped.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // byte test below; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(byte));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string JsonFloat(float value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // to_chars ignores the locale, so the decimal separator stays a point. It writes no
    // terminating zero, so the string is built up to the returned end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string RosterJsonText(const Roster& roster) {
    std::string out = "[";
    bool firstTroop = true;
    for (const ArmyInspector& troop : roster.Entries()) {
        if (!firstTroop) out += ", ";
        firstTroop = false;
        out += "{\"troop\": " + JsonString(ArmyName(troop.army)) +
               ", \"value\": " + std::to_string(static_cast<int32_t>(troop.army)) +
               ", \"name\": " + JsonString(troop.name) + ", \"price\": " + std::to_string(troop.price) +
               ", \"levels\": [";
        for (std::size_t level = 0; level < troop.StatsValuesLvL.size(); ++level) {
            // The level written is this zero-based index, so three levels come out as 0, 1 and 2.
            const StatsFinal s = troop.ReturnFinalStats(int(level));
            if (level > 0) out += ", ";
            out += "{\"level\": " + std::to_string(level) + ", \"health\": " + JsonFloat(s.healthFinal) +
                   ", \"damage\": " + JsonFloat(s.damageFinal) + ", \"attackSpeed\": " + JsonFloat(s.attackSpeedFinal) +
                   ", \"movementSpeed\": " + JsonFloat(s.movementSpeedFinal) +
                   ", \"hitDistance\": " + JsonFloat(s.hitDistance) +
                   ", \"penetration\": " + std::to_string(s.penetration) +
                   ", \"attackSpeedMultiplier\": " + JsonFloat(s.attackSpeedMultiplierFinal) +
                   ", \"movementSpeedMultiplier\": " + JsonFloat(s.movementSpeedMultiplierFinal) + "}";
        }
        out += "]}";
    }
    out += "]";
    return out;
}

}  // namespace rf
