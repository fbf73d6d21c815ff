/*
 * Converts keys to names and back through one table indexed by the enum's value, so the table must
 * keep the exact order of Key.
 */
#include "platform/input/Key.h"

#include <array>

namespace rf {

namespace {
// A surplus name fails to compile, but a missing one does not: it leaves an empty string at the
// end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown", "Escape", "Enter", "Space", "Tab", "Backspace", "Delete", "Left", "Right", "Up", "Down",
    "PageUp", "PageDown", "Home", "End", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "RightAlt", "Plus", "Minus", "Comma", "Period", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
    "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3",
    "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
    "F10", "F11", "F12",
};
}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    // A value past the table, such as Key::Count, gets the name of entry 0.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> ParseKey(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace rf
