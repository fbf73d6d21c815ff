#pragma once
// The palette colours the screens' code writes into texts: the text colour ("white") and the red
// team's ("red"), as data/ui/theme.json holds them.
#include "platform/ui/Color.h"

namespace rf::screen_colors {

inline constexpr Color kWhite = Color::FromBytes(0xF1, 0xF4, 0xF8);
inline constexpr Color kRed = Color::FromBytes(0xFF, 0x6B, 0x5E);
inline constexpr Color kBlue = Color::FromBytes(0x5F, 0xA8, 0xFF);

}  // namespace rf::screen_colors
