#pragma once
// Decimal text of 32-bit floats: the shortest decimal that reads back as the same float, so a
// written file replays exactly what was placed ("-12.35", "3", "0.1").
#include <string>

namespace rf::sim {

std::string ShortestFloat(float value);
// The same, with at least one fractional digit ("3.0"), for values that must read as floats.
std::string ShortestFloatWithFraction(float value);

}  // namespace rf::sim
