#pragma once
// How stat numbers are written on the troop panels. Stats are rounded to 2 decimals with halves
// going to the even neighbour, on the value widened to double (0.125 -> 0.12), and printed in
// general format: the shortest digits that read back as the same number, no trailing zeros,
// fixed notation for decimal exponents -4 to 14 and "1.5E+20" style beyond.
#include <string>

namespace rf {

// `value` widened to double, rounded to 2 decimals, halves to even. Magnitudes of 1e16 and
// above are returned unrounded (they have no decimals left).
double RoundTwoDecimals(float value);
// General-format text of a double ("300", "2.5", "0.12", "1E-05").
std::string GeneralText(double value);
// General-format text of a float: the shortest digits that read back as the same float.
std::string GeneralText(float value);
// A stat as the panels show it: GeneralText(RoundTwoDecimals(value)).
std::string StatText(float value);

}  // namespace rf
