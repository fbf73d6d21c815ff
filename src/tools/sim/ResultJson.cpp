/*
 * Builds the outcome's JSON text by hand, which fixes the key order and the number format, while
 * the result and the unit names go through nlohmann::json for quoting and escaping.
 */
#include "tools/sim/ResultJson.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace rf::sim {

std::string FormatDecimal(double value, int places) {
    const double scale = std::pow(10.0, places);
    // This can give a negative zero: -0.0004 at 3 places scales to -0.4, rounds to -0 and would
    // print with a minus sign.
    double r = std::round(value * scale) / scale;
    if (r == 0.0) r = 0.0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // For "2.000" the loop above stops at the point, which goes here and leaves "2".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string ToJsonLine(const BattleOutcome& o) {
    auto side = [](int units, int alive) {
        return "{\"units\": " + std::to_string(units) + ", \"alive\": " + std::to_string(alive) + "}";
    };
    std::string s = "{\"result\": " + nlohmann::json(o.result).dump() + ", \"seconds\": " + FormatSeconds(o.seconds) +
                    ", \"frames\": " + std::to_string(o.frames) + ", \"blue\": " + side(o.blueUnits, o.blueAlive) +
                    ", \"red\": " + side(o.redUnits, o.redAlive) + ", \"deaths\": [";
    for (size_t i = 0; i < o.deaths.size(); ++i) {
        const DeathRecord& d = o.deaths[i];
        if (i) s += ", ";
        s += "{\"name\": " + nlohmann::json(d.name).dump() + ", \"side\": \"" + (d.blue ? "blue" : "red") +
             "\", \"time\": " + FormatSeconds(d.time) + "}";
    }
    s += "]}";
    return s;
}

}  // namespace rf::sim
