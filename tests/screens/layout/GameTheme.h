#pragma once
// The game's own theme (data/ui/theme.json), read once per test executable.
#include <gtest/gtest.h>

#include <string>

#include "army/GameContent.h"
#include "screens/layout/Theme.h"

namespace rf::test {

inline const Theme& GameTheme() {
    static const Theme theme = [] {
        std::string error;
        std::optional<Theme> t = Theme::Load(GameContent::DefaultDataDir() / "ui" / "theme.json", error);
        EXPECT_TRUE(t) << error;
        return t ? *t : Theme{};
    }();
    return theme;
}

}  // namespace rf::test
