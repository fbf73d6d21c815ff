#pragma once
// Dates as the stored progress keeps them: local wall-clock time written in one invariant form,
// "yyyy-mm-ddThh:mm:ss" (2000-01-01T00:00:00), whatever the machine's locale. A text that does
// not parse reads as the smallest date, 0001-01-01T00:00:00.
#include <optional>
#include <string>
#include <string_view>

namespace rf {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    static DateTime MinValue() { return {}; }
    std::string ToText() const;
    // The date of a text in the invariant form; none for anything else (a bad day of the month
    // included).
    static std::optional<DateTime> Parse(std::string_view text);
    // Parse, or the smallest date.
    static DateTime ParseOrMin(std::string_view text);

    bool operator==(const DateTime&) const = default;
};

}  // namespace rf
