/*
 * Writes dates as fixed-width text and reads them back strictly. Parse checks length and
 * separators, then digits, then ranges, and ParseOrMin turns any failure into the smallest date.
 */
#include "progress/DateTime.h"

#include <charconv>
#include <cstdio>

namespace rf {

namespace {
// 2000 is a leap year, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    // Checked by hand because from_chars would accept a minus sign and stop quietly at a later
    // non-digit.
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    std::from_chars(s.data() + at, s.data() + at + n, out);
    return true;
}
}  // namespace

std::string DateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    DateTime d;
    if (!Digits(s, 0, 4, d.year) || !Digits(s, 5, 2, d.month) || !Digits(s, 8, 2, d.day) || !Digits(s, 11, 2, d.hour) ||
        !Digits(s, 14, 2, d.minute) || !Digits(s, 17, 2, d.second))
        return std::nullopt;
    // The month is checked before DaysIn uses it as an array index. 2023-02-29 fails here, as that
    // February has 28 days.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

DateTime DateTime::ParseOrMin(std::string_view text) { return Parse(text).value_or(MinValue()); }

}  // namespace rf
