#pragma once
// A test suite over the game's real content (roster and troop templates), loaded once when the
// suite starts and dropped when it ends. `Base` is the gtest fixture kind (Test, TestWithParam).
#include <gtest/gtest.h>

#include <string>

#include "army/GameContent.h"

namespace rf::test {

template <class Base = ::testing::Test>
class ContentSuite : public Base {
protected:
    static void SetUpTestSuite() {
        DataErrors errors;
        content_ = GameContent::Load(GameContent::DefaultDataDir(), errors).release();
        loadErrors_ = errors.Text();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    static inline GameContent* content_ = nullptr;
    static inline std::string loadErrors_;
};

}  // namespace rf::test
