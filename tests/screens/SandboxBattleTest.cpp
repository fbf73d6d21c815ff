// The sandbox's battles depend only on their battle file: a start runs the same battle as
// `ragfield-sim battle` on the file the start exports, and so does a retry of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "army/GameContent.h"
#include "screens/PlacementSandbox.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/SimSession.h"

using namespace rf;
using namespace rf::sim;

namespace {

GameContent& Content() {
    static std::unique_ptr<GameContent> content = [] {
        DataErrors errors;
        auto c = GameContent::Load(GameContent::DefaultDataDir(), errors);
        EXPECT_TRUE(c) << errors.Text();
        return c;
    }();
    return *content;
}

std::string RunAsBattleCommand(const BattleFile& file) {
    auto parsed = ParseBattleFile(BattleFileText(file), FieldLimits{}, nullptr);
    EXPECT_TRUE(parsed.value) << parsed.error;
    SimSession session(Content(), parsed.value->seed, false);
    EXPECT_EQ(session.CheckPlacement(*parsed.value), "");
    return ToJsonLine(session.RunBattle(*parsed.value, 600.0));
}

TEST(SandboxBattle, StartRunsTheExportedFileAsTheBattleCommandDoes) {
    PlacementSandbox sandbox(Content(), {});
    ASSERT_TRUE(sandbox.ok()) << sandbox.error();
    std::string error;
    ASSERT_TRUE(sandbox.Load(std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json", error)) << error;
    sandbox.StepFrame();
    sandbox.RequestStart();
    sandbox.StepFrame();
    ASSERT_EQ(sandbox.state(), SandboxState::Battle);
    const BattleFile file = sandbox.CurrentFile();
    EXPECT_EQ(file.blue.size(), 18u);
    sandbox.RunBattle(600.0);
    ASSERT_TRUE(sandbox.lastOutcome());
    EXPECT_EQ(sandbox.state(), SandboxState::Over);
    EXPECT_EQ(ToJsonLine(*sandbox.lastOutcome()), RunAsBattleCommand(file));
}

}  // namespace
