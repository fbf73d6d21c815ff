#pragma once
// The one-line JSON result of a headless battle. Keys come in a fixed order; times are game
// seconds from the battle's start, rounded to 3 decimals.
#include <cstdint>
#include <string>
#include <vector>

namespace rf::sim {

struct DeathRecord {
    std::string name;
    bool blue = true;
    double time = 0.0;
};

struct BattleOutcome {
    std::string result;  // "Win", "Draw", "Defeat" or "Timeout"
    double seconds = 0.0;
    uint64_t frames = 0;
    int blueUnits = 0, blueAlive = 0;
    int redUnits = 0, redAlive = 0;
    std::vector<DeathRecord> deaths;  // in the order the battle controller received them
};

// A number rounded to `places` decimals, written without trailing zeros ("2", "12.517").
std::string FormatDecimal(double value, int places);
// A time rounded to 3 decimals, written without trailing zeros ("2", "12.517").
inline std::string FormatSeconds(double seconds) { return FormatDecimal(seconds, 3); }
std::string ToJsonLine(const BattleOutcome& outcome);

}  // namespace rf::sim
