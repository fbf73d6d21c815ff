// The sandbox's battles depend only on their battle file: a start runs the same battle as
// `ragfield-sim battle` on the file the start exports, and so does a retry of it.
#include <gtest/gtest.h>

#include "platform/WholeFile.h"

#include <memory>
#include <sstream>
#include <string>

#include "army/GameContent.h"
#include "support/RealContent.h"
#include "battle/GameController.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/PlaySandbox.h"
#include "tools/sim/PlayScript.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "screens/PlacementSandbox.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/SimSession.h"

using namespace rf;
using namespace rf::sim;

namespace {

GameContent& Content() { return test::RealContent(); }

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
    // The demo battle's own result, not the one of a battle begun frames late in the placement world.
    std::string text;
    ASSERT_TRUE(ReadWholeFile(std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json", text));
    auto demo = ParseBattleFile(text, FieldLimits{}, nullptr);
    ASSERT_TRUE(demo.value) << demo.error;
    EXPECT_EQ(ToJsonLine(*sandbox.lastOutcome()), RunAsBattleCommand(*demo.value));
}

}  // namespace

namespace {

// Escape on the battle screen: while riding a unit it only leaves the head camera; otherwise it
// retries. A tap on a unit gives it the head camera.
TEST(SandboxBattle, ATapRidesAUnitAndEscapeLeavesItBeforeItRetries) {
    PlacementSandbox sandbox(Content(), {});
    std::string error;
    ASSERT_TRUE(sandbox.Load(std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json", error)) << error;
    sandbox.RequestStart();
    sandbox.StepFrame();
    sandbox.RunBattle(600.0);
    ASSERT_EQ(sandbox.state(), SandboxState::Over);

    World& battle = *sandbox.battleWorld();
    GameController& gc = *battle.FindWithTag("GameController")->GetComponent<GameController>();
    Ui_Manager& ui = *battle.FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
    const BotInfo* survivor = nullptr;
    for (const auto& [name, unit] : gc.bots())
        if (unit->isPlayer && !unit->movement()->isDead) survivor = unit;
    ASSERT_TRUE(survivor);
    const Camera& camera = *Camera::main(battle);
    Vector3 screen = camera.WorldToScreenPoint(survivor->unitObject->transform().position() + Vector3{0.0f, 0.9f, 0.0f});
    const int px = static_cast<int>(screen.x), py = camera.pixelHeight - 1 - static_cast<int>(screen.y);

    std::ostringstream out;
    PlaySandbox game(sandbox);
    PlayRunner runner(game, {}, out);
    auto run = [&](const std::string& steps) {
        auto script = ParsePlayScript(R"({"steps": [)" + steps + "]}", 1280, 720);
        ASSERT_TRUE(script.value) << script.error;
        std::string e;
        ASSERT_TRUE(runner.Run(*script.value, e)) << e;
    };
    run(R"({"tap": [)" + std::to_string(px) + ", " + std::to_string(py) + "]}");
    EXPECT_EQ(ui.currentCamera, CustomCameraType::Head);
    EXPECT_EQ(ui.headCameraTarget.Get(), gc.GetBotMovement(survivor->unitObject->name())->headCamera.Get());
    run(R"({"key": "Escape"})");
    EXPECT_EQ(ui.currentCamera, CustomCameraType::Best);
    EXPECT_EQ(sandbox.state(), SandboxState::Over);
    run(R"({"key": "Escape"})");
    EXPECT_EQ(sandbox.state(), SandboxState::Placing);
    EXPECT_EQ(sandbox.CurrentFile().blue.size(), 18u);  // the armies are back for another go
}

}  // namespace
