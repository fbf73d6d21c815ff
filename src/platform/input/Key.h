#pragma once
// Keyboard keys the game and its developer controls read, independent of any device library.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

enum class Key : uint8_t {
    Unknown,
    Escape, Enter, Space, Tab, Backspace, Delete,
    Left, Right, Up, Down, PageUp, PageDown, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Plus, Minus, Comma, Period,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as written here ("Escape", "LeftShift", "A", "Num1", "F5"); "Unknown" for Unknown.
std::string_view KeyName(Key key);
// The key of a name (exact, case-sensitive); none for names that are not keys, "Unknown" included.
std::optional<Key> ParseKey(std::string_view name);

}  // namespace rf
