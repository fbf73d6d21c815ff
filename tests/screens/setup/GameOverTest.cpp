// The game over as the player meets it: the banner and the screen's timing, the result line, the
// retry caption and the gems each result pays, and the retry after a battle.
#include <gtest/gtest.h>

#include "platform/Analytics.h"
#include "platform/Transform.h"
#include "progress/Prefs_Saves.h"
#include "screens/setup/SetUpFixture.h"
#include "tools/Constant.h"

using namespace rf;
using rf::test::SetUpFixture;

namespace {

void EndBattle(SetUpFixture& fx, BattleResult r) {
    fx.ui->GameOverBegin();
    fx.ui->SaveGameOver(r);
    fx.ui->SetGameOver(r);
    fx.ui->SetConsumablesReward(r);
}

TEST(GameOver, BannerThenTheScreenFadesInFrom1_4To2_6Seconds) {
    SetUpFixture fx;
    EndBattle(fx, BattleResult::Win);
    EXPECT_EQ(fx.ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
    CanvasGroup& banner = *fx.gameOver->battleCompletedFadeGroup;
    EXPECT_TRUE(banner.gameObject().activeSelf());
    fx.Run(0.7f);
    EXPECT_FLOAT_EQ(banner.alpha(), 1.0f);  // faded in by 0.35 s, held until 1.05 s
    fx.Run(0.65f);                           // 1.35 s
    EXPECT_FALSE(fx.gameOver->thisCanvas->enabled());
    fx.Run(0.1f);  // 1.45 s: the screen is coming in
    EXPECT_TRUE(fx.gameOver->thisCanvas->enabled());
    EXPECT_FALSE(banner.gameObject().activeSelf());
    EXPECT_GT(fx.gameOver->thisFadeGroup->alpha(), 0.0f);
    EXPECT_LT(fx.gameOver->thisFadeGroup->alpha(), 1.0f);
    fx.Run(1.1f);  // 2.55 s
    EXPECT_LT(fx.gameOver->thisFadeGroup->alpha(), 1.0f);
    fx.Run(0.1f);  // 2.65 s
    EXPECT_FLOAT_EQ(fx.gameOver->thisFadeGroup->alpha(), 1.0f);
    EXPECT_EQ(Constant::In(fx.world).state, 3);
    // While the screen shows, the gem button shakes once every 3 s and comes back to rest.
    Transform& gem = fx.gameOver->consumables_Btn->transform();
    const Vector3 rest = gem.localPosition();
    bool moved = false;
    for (int i = 0; i < 240; ++i) {
        fx.world.StepFrame();
        const Vector3 p = gem.localPosition();
        moved |= p.x != rest.x || p.y != rest.y;
    }
    EXPECT_TRUE(moved);
    fx.Run(1.0f);
    EXPECT_FLOAT_EQ(gem.localPosition().x, rest.x);
}

struct RewardCase {
    GameMode mode;
    int index;  // level index (epic index in EpicLevels)
    BattleResult result;
    int epicCompleted;
    const char* line;
    const char* rewardText;
    int gems;        // reward + extra
    int finalReward; // the video's figure, held within 100 … 350
};

class GameOverRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(GameOverRewards, ResultLineAndGemsFollowTheTable) {
    const RewardCase& c = GetParam();
    SetUpFixture fx(c.mode, 5);
    fx.store.SetInt("EpicLevelsCompleted", c.epicCompleted);
    (c.mode == GameMode::EpicLevels ? fx.lm->epicLevelIndex : fx.lm->levelIndex) = c.index;
    const int before = fx.Gems();
    EndBattle(fx, c.result);
    EXPECT_EQ(fx.gameOver->result_Txt->text, c.line);
    EXPECT_EQ(fx.gameOver->consumablesReward_Txt->text, c.rewardText);
    EXPECT_EQ(fx.Gems() - before, c.gems);
    EXPECT_EQ(fx.gameOver->finalReward, c.finalReward);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameOverRewards,
    ::testing::Values(
        // Level 4 (index 3), not a boss level: 2 × 3 + 20 and 100 more.
        RewardCase{GameMode::Levels, 3, BattleResult::Win, 0, "战争 4获胜!", "+26", 126, 126},
        RewardCase{GameMode::Levels, 3, BattleResult::Defeat, 0, "战争 4 失败!", "+10", 60, 100},
        RewardCase{GameMode::Levels, 4, BattleResult::Win, 0, "战争 5获胜!", "+300", 350, 350},  // boss level
        RewardCase{GameMode::Custom, 0, BattleResult::Draw, 0, "The Battle Was A Draw!", "+10", 10, 100},
        RewardCase{GameMode::Custom, 0, BattleResult::Defeat, 0, "Red Team Won The Battle!", "+10", 10, 100},
        // Epic boss levels: the first win in order pays the first-time reward, a later one less.
        RewardCase{GameMode::EpicLevels, 1, BattleResult::Win, 1, "史诗战争 2 获胜!", "+900", 950, 350},
        RewardCase{GameMode::EpicLevels, 0, BattleResult::Win, 1, "史诗战争 1 获胜!", "+400", 450, 350},
        RewardCase{GameMode::EpicLevels, 2, BattleResult::Draw, 1, "史诗战争 3 失败!", "+10", 60, 100}));

TEST(GameOver, LevelWinStoresProgressAndOffersTheNextLevel) {
    SetUpFixture fx(GameMode::Levels, 3);
    fx.lm->levelIndex = 3;
    EndBattle(fx, BattleResult::Win);
    EXPECT_EQ(Prefs_Saves::LoadLevelsCompleted(fx.store), 4);
    EXPECT_EQ(fx.gameOver->gameOverBtn_Txt->text, "下一关");
    // The level event counts from 0 where the screen counts from 1.
    const auto& events = fx.world.system<Analytics>().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Unique_Level_Won");
    EXPECT_EQ(events[0].parameters.at(0).second, "ID_Level 3");
    EXPECT_EQ(fx.gameOver->result_Txt->color, fx.gameOver->normal);
    // An epic win pays but stores the epic count only for the first boss win in order.
    fx.lm->gameMode = GameMode::EpicLevels;
    fx.lm->epicLevelIndex = 0;
    EndBattle(fx, BattleResult::Win);
    EXPECT_EQ(Prefs_Saves::LoadEpicLevelsCompleted(fx.store), 1);
    EndBattle(fx, BattleResult::Win);
    EXPECT_EQ(Prefs_Saves::LoadEpicLevelsCompleted(fx.store), 1);
    // A defeat in a level asks to try again, in red.
    fx.lm->gameMode = GameMode::Levels;
    EndBattle(fx, BattleResult::Defeat);
    EXPECT_EQ(fx.gameOver->gameOverBtn_Txt->text, "再试一次");
    EXPECT_EQ(fx.gameOver->result_Txt->color, fx.gameOver->redTeamWin);
}

struct RetryCase {
    bool goldBonus;
    BattleResult result;
    bool armyBack;  // the placed army stands again after the retry
};

class Retry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(Retry, TheLastArmyStandsAgainOnlyAfterALossWithoutBonus) {
    const RetryCase& c = GetParam();
    SetUpFixture fx(GameMode::Levels, 2);
    ASSERT_EQ(fx.lm->levelIndex, 2);
    if (c.goldBonus) {
        fx.ui->Last_AdButton = LastPressed_AdButton::BonusGold;
        fx.ui->RewardedCompleted();
        ASSERT_TRUE(fx.lm->GetBonusGold());
    }
    fx.PlaceBlue(Army::Man, -5.0f, 0.0f);
    fx.PlaceBlue(Army::Archer, -5.0f, 4.0f);
    fx.ui->StartGameMode();
    ASSERT_EQ(fx.lm->CountActiveArmyPlayer(), 0);
    EndBattle(fx, c.result);
    EXPECT_FALSE(fx.lm->GetBonusGold());
    EXPECT_TRUE(fx.bonus->bonusGold_Btn->interactable);  // the videos are offered again
    fx.ui->Restart();
    fx.Run(0.6f);
    EXPECT_EQ(fx.ui->whichGuiIsOpen, WhichGuiIsOpen::SetUpArmy_Gui);
    EXPECT_FALSE(fx.gameOver->thisCanvas->enabled());
    EXPECT_EQ(fx.lm->CountActiveArmyPlayer(), c.armyBack ? 2 : 0);
    // The budget is the level's (no bonus any more) less what stands again.
    const int level = c.result == BattleResult::Win ? 3 : 2;  // a win moves on to the next level
    EXPECT_EQ(fx.lm->levelIndex, level);
    EXPECT_EQ(fx.lm->availableGold, 100 * (level + 1) - (c.armyBack ? 30 : 0));
    EXPECT_EQ(fx.lm->availableArmy, 10 + level - (c.armyBack ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, Retry,
                         ::testing::Values(RetryCase{true, BattleResult::Win, false}, RetryCase{true, BattleResult::Defeat, false},
                                           RetryCase{false, BattleResult::Defeat, true}, RetryCase{false, BattleResult::Win, false}));

TEST(GameOver, GemVideoPays2500AndHidesTheButtonUntilTheNextGameOver) {
    SetUpFixture fx(GameMode::Custom);
    EndBattle(fx, BattleResult::Win);
    const int before = fx.Gems();
    fx.gameOver->consumables_Btn->Press();
    EXPECT_EQ(fx.ui->Last_AdButton, LastPressed_AdButton::EarnConsumableGameOver);
    EXPECT_EQ(fx.Gems() - before, 2500);
    EXPECT_EQ(fx.gameOver->gems_Txt->text, std::to_string(fx.Gems()));
    EXPECT_FALSE(fx.gameOver->consumables_Btn->gameObject().activeSelf());
    EXPECT_EQ(fx.Sounds("Reward"), 1);
    EXPECT_EQ(fx.Sounds("MenuClick"), 1);
    // The game-over step for this button pays nothing more.
    fx.ui->RewardedCompleted();
    EXPECT_EQ(fx.Gems() - before, 2500);
    EndBattle(fx, BattleResult::Win);
    EXPECT_TRUE(fx.gameOver->consumables_Btn->gameObject().activeSelf());
}

}  // namespace
