#pragma once
// The game's real content (roster and troop templates), loaded once per test suite, and a fresh
// world with an empty live scene for each test.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <string>

#include "army/GameContent.h"
#include "platform/World.h"
#include "units/AllReferencesManager.h"

namespace rf::test {

class ContentWorldTest : public ContentSuite<> {
protected:
    void SetUp() override {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        world.log().SetEchoToStderr(false);
        world.RegisterScene("Troops", {});
        world.LoadScene("Troops");
    }

    World world{5};
};

// The same with every troop's template built in the world.
class TroopTemplatesWorldTest : public ContentWorldTest {
protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        if (HasFatalFailure()) return;
        DataErrors errors;
        ASSERT_TRUE(content_->BuildTroopTemplates(world, errors)) << errors.Text();
    }
};

}  // namespace rf::test
