#pragma once
// The main world with a small battle to show: four archers against four militia, and the line
// `ragfield-sim battle` prints for it, which the battle shown in the game must end with.
#include "army/Level_Manager.h"
#include "core/GameMode.h"
#include "screens/flow/MainWorldFixture.h"
#include "tools/sim/BattleFileText.h"
#include "tools/sim/ResultJson.h"

namespace rf::test {

inline sim::BattleFile SmallBattle() {
    sim::BattleFile f;
    f.seed = 7;
    for (int i = 0; i < 4; ++i) f.blue.push_back({Army::Archer, -12.0f, -6.0f + 4.0f * static_cast<float>(i), 0});
    for (int i = 0; i < 4; ++i) f.red.push_back({Army::Man, 12.0f, -6.0f + 4.0f * static_cast<float>(i), 0});
    return f;
}

// What `ragfield-sim battle` prints for the file's text.
inline std::string SimBattleLine(GameContent& content, const sim::BattleFile& file) {
    auto parsed = sim::ParseBattleFile(sim::BattleFileText(file), sim::FieldLimits{}, nullptr);
    EXPECT_TRUE(parsed.value) << parsed.error;
    sim::SimSession session(content, parsed.value->seed, false);
    return sim::ToJsonLine(session.RunBattle(*parsed.value, 120.0));
}

class BattleWorld : public MainWorldFixture {
protected:
    // The headless line comes first: a world built later takes the troop templates over.
    void SetUp() override {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        expected = SimBattleLine(*content_, SmallBattle());
        MainWorldFixture::SetUp();
    }
    // The small battle loaded into the Custom set-up and started as the start button does; the
    // battle screen owns Back once the start's fades are over.
    void StartFromSetUp() {
        PastWarmUp();
        ui->level_Manager->gameMode = GameMode::Custom;
        ui->OpenSetUpArmy();
        Seconds(0.6f);
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::SetUpArmy_Gui);
        std::string error;
        ASSERT_TRUE(ui->LoadBattleText(sim::BattleFileText(SmallBattle()), "small.json", error)) << error;
        ui->CheckCanStartGame();
        Seconds(1.0f);  // the start's fades
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
        ASSERT_TRUE(ui->battleWorldLink->isOpen());
    }
    std::string expected;
};

}  // namespace rf::test
