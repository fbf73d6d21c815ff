#pragma once
// The game's real content (roster and troop templates), loaded once per test executable and
// shared by the tests that run whole sessions on it.
#include <gtest/gtest.h>

#include <memory>

#include "army/GameContent.h"

namespace rf::test {

inline GameContent& RealContent() {
    static std::unique_ptr<GameContent> content = [] {
        DataErrors errors;
        auto c = GameContent::Load(GameContent::DefaultDataDir(), errors);
        EXPECT_TRUE(c) << errors.Text();
        return c;
    }();
    return *content;
}

}  // namespace rf::test
