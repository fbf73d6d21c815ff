#pragma once
// The game's real content (roster and troop templates), loaded once per test executable and
// shared by the tests that run whole sessions on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "army/GameContent.h"

namespace rf::test {

// The same content, or null with the load errors in `errorsText` (for tests that report them).
inline GameContent* LoadedContent(std::string& errorsText) {
    static std::unique_ptr<GameContent> content;
    static std::string text;
    if (!content) {
        DataErrors errors;
        content = GameContent::Load(GameContent::DefaultDataDir(), errors);
        text = errors.Text();
    }
    errorsText = text;
    return content.get();
}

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
