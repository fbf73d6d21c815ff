// One campaign battle through the main world's screens: the set-up screen for level 1, the
// solution's army, the start button, the battle world, the game over and the retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "platform/WholeFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "screens/BattleWorldLink.h"
#include "screens/flow/MainWorldFixture.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/SetUpArmy_Gui.h"

using namespace rf;

namespace {

// The main world with the game's own levels (the fixture opens it without them).
class CampaignBattle : public test::MainWorldFixture {
protected:
    void SetUp() override {
        MainWorldFixture::SetUp();
        static const LevelsLoadResult levels = LoadLevels(DefaultLevelsFile(), nullptr);
        ASSERT_EQ(levels.error, "");
        Level_Manager& lm = *ui->level_Manager;
        lm.LevelsValues = levels.levels.campaign;
        lm.EpicLevelsValues = levels.levels.epic;
        ui->battleWorldLink->levels = &levels.levels;
    }
};

TEST_F(CampaignBattle, LevelOneWonThroughTheScreensPaysAndTheRetryOffersLevelTwo) {
    PastWarmUp();
    Level_Manager& lm = *ui->level_Manager;
    lm.gameMode = GameMode::Levels;
    ui->OpenSetUpArmy();
    Seconds(0.6f);
    ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::SetUpArmy_Gui);
    SetUpArmy_Gui& setUp = *ui->setUpArmy_Gui;
    EXPECT_EQ(setUp.level_Txt->text, "关卡 1");
    EXPECT_EQ(setUp.army_Toggles.size(), kAllArmies.size());
    EXPECT_TRUE(setUp.AutoAction_Toggle->isOn());
    // The stored solution of level 1 at seed 1, placed as a player's taps charge it.
    ui->SetSeed(1);
    for (float z : {-5.0f, -3.0f, -1.0f, 1.0f, 3.0f, 5.0f}) lm.PlaceUnit(Army::Man, 0, true, -8.0f, z, true);
    lm.PlaceUnit(Army::Mage, 0, true, -11.0f, 0.0f, true);
    lm.availableGold = lm.maxGold;
    lm.availableArmy = lm.maxArmy;
    lm.CalculatePlayerArmyValues();
    ASSERT_GE(lm.availableGold, 0);
    const int gems = GetGameModel(world()).Consumables();

    ASSERT_TRUE(TapLandsOn(setUp.startGame_Btn->gameObject(), setUp));
    setUp.startGame_Btn->Press();
    Seconds(1.0f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
    ASSERT_TRUE(ui->battleWorldLink->isOpen());
    GameOver_Gui& over = *ui->gameOver_Gui;
    for (int s = 0; s < 120 && !over.thisCanvas->enabled(); ++s) Seconds(1.0f);
    ASSERT_TRUE(over.thisCanvas->enabled());
    Seconds(3.0f);
    EXPECT_EQ(over.result_Txt->text, "战争 1获胜!");
    EXPECT_EQ(over.consumablesReward_Txt->text, "+20");
    EXPECT_EQ(GetGameModel(world()).Consumables() - gems, 120);
    EXPECT_EQ(over.gameOverBtn_Txt->text, "下一关");
    EXPECT_FLOAT_EQ(over.thisFadeGroup->alpha(), 1.0f);

    // Export on the game-over screen writes the battle shown: the level, its seed and design.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ragfield-campaign-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ui->dataDir = dir;
    over.export_Btn->Press();
    std::string text;
    ASSERT_TRUE(ReadWholeFile((dir / "battles" / "battle-1.json").string(), text)) << ui->lastExportMessage;
    EXPECT_NE(text.find("\"seed\": 1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"environment\": \"Forest\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"level\": {\"mode\": \"campaign\", \"number\": 1}"), std::string::npos) << text;
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(TapLandsOn(over.restart_Btn->gameObject(), over));
    over.restart_Btn->Press();
    Seconds(0.6f);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::SetUpArmy_Gui);
    EXPECT_FALSE(ui->battleWorldLink->isOpen());
    EXPECT_FALSE(over.thisCanvas->enabled());
    EXPECT_EQ(setUp.level_Txt->text, "关卡 2");
    EXPECT_EQ(lm.CountActiveArmyPlayer(), 0);  // a win offers no retry of the same army
}

}  // namespace
