/*
 * Covers four separate pieces of progress code: rating arithmetic, level events, server and
 * message constants, and the binding of leaderboard rows. The tests share no state. Level events
 * travel from CustomEventsManager into the world's Analytics system and its log, where the test
 * reads them back. Leaderboard rows are built from named child objects, and InitLeaderBoardPlayers
 * turns each panel into a record of text pointers.
 */
#include <gtest/gtest.h>

#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "progress/LeaderBoard_Gui.h"
#include "platform/World.h"
#include "progress/CustomEventsManager.h"
#include "progress/DataTypes.h"
#include "progress/RankingCalculations.h"
#include "progress/ServerInfo.h"

using namespace rf;

TEST(Rating, EloTable) {
    struct Case {
        // The expected values fit a straight fall of 1.75 per game that stops at 25: 60 - 10 *
        // 1.75 = 42.5, and 20 games give the same as 100.
        float games, c;
    } cs[] = {{0, 60.0f}, {10, 42.5f}, {20, 25.0f}, {100, 25.0f}};
    for (const Case& c : cs) EXPECT_FLOAT_EQ(RankingCalculations::ReturnC(c.games), c.c) << c.games;
    // Equal ratings mean an expected score of 0.5, so either result moves the rating by 60 * 0.5 =
    // 30.
    EXPECT_FLOAT_EQ(RankingCalculations::WinElo(1000, 1000, 60), 1030.0f);
    EXPECT_FLOAT_EQ(RankingCalculations::LoseElo(1000, 1000, 60), 970.0f);
    // The stronger player gains less than C / 2 and loses more.
    EXPECT_LT(RankingCalculations::WinElo(1400, 1000, 60) - 1400, 30.0f);
    // The favourite was expected to score 10/11, so a loss costs about 60 * 10/11 = 54.5 points.
    EXPECT_GT(1400 - RankingCalculations::LoseElo(1400, 1000, 60), 30.0f);
    // 400 points ahead: expected score 10/11.
    EXPECT_NEAR(RankingCalculations::WinElo(1400, 1000, 55), 1400 + 55.0f / 11.0f, 1e-3);
}

TEST(LevelEvents, AreKeptAndLoggedWithTheirZeroBasedIds) {
    World w;
    w.log().SetEchoToStderr(false);
    // The flag chooses between the "ID_Level " and "ID_Epic Level " prefixes; the number goes into
    // the text as given, so 3 stays 3.
    CustomEventsManager::Send_LevelWon(w, CustomEventsManager::LevelID(false, 3));
    CustomEventsManager::Send_LevelLost(w, CustomEventsManager::LevelID(true, 2));
    const auto& events = w.system<Analytics>().Events();
    // Stops the test on a wrong count, because the indexed reads below would run past a shorter
    // list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Unique_Level_Won");
    EXPECT_EQ(events[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"level_id", "ID_Level 3"}}));
    EXPECT_EQ(events[1].name, "Unique_Level_Lost");
    EXPECT_EQ(events[1].parameters.front().second, "ID_Epic Level 2");
    EXPECT_EQ(w.log().Lines().size(), 2u);
}

TEST(OnlineGroundwork, ServersAndNames) {
    EXPECT_EQ(ServerInfo::SERVER_USA().Port_TCP, 11064);
    EXPECT_EQ(ServerInfo::SERVER_EU().Port_UDP, 11074);
    EXPECT_EQ(ServerInfo::SERVER_TEST().Port_UDP, 11094);
    EXPECT_EQ(ServerInfo::SERVER_LOCAL().Host_TCP, "127.0.0.1");
    EXPECT_EQ(ServerInfo::SERVER_USA().Host_TCP, "");  // configured by the deployment
    // STREQ compares the characters; a plain == on C strings would compare addresses.
    EXPECT_STREQ(DataTypes::CLIENT_SHOW_TOP_TEN, "SHOW_TOP_TEN");
    EXPECT_STREQ(DataTypes::Params::ERROR_CODE, "ERROR.CODE");
}

TEST(LeaderBoard, RowsTakeTheirTextsByChildName) {
    World w;
    w.RegisterScene("S", {});
    w.LoadScene("S");
    LeaderBoard_Gui gui;
    for (int r = 0; r < 2; ++r) {
        GameObject& row = w.CreateObject("Row " + std::to_string(r));
        for (const char* name : {"Number_Txt", "Name_Txt", "BattlesWon_Txt", "BattlesLost_Txt"})
            w.CreateObject(name, &row.transform()).AddComponent<Text>();
        // This text sits one level deeper than the others, so the lookup has to reach a grandchild
        // of the row.
        GameObject& trophyBack = w.CreateObject("Background_Trophy", &row.transform());
        w.CreateObject("Trophy_Txt", &trophyBack.transform()).AddComponent<Text>();
        gui.LeaderBoardPanels.push_back(&row);
    }
    gui.LeaderBoardPanels.push_back(nullptr);  // a row object that is gone gives an empty row
    gui.InitLeaderBoardPlayers();
    // The null panel keeps its slot, so an index into LeaderBoardPlayers still matches the one
    // into LeaderBoardPanels.
    ASSERT_EQ(gui.LeaderBoardPlayers.size(), 3u);
    const LeaderBoardPlayer& second = gui.LeaderBoardPlayers[1];
    ASSERT_NE(second.trophy_Txt, nullptr);
    EXPECT_EQ(second.trophy_Txt->gameObject().name(), "Trophy_Txt");
    // Both rows use the same child names, so a search across the whole scene could return the
    // first row's text; the parent proves that the search stayed inside row 1.
    EXPECT_EQ(&second.name_Txt->transform().parent()->gameObject(), gui.LeaderBoardPanels[1].Get());
    EXPECT_NE(second.battlesLost_Txt, nullptr);
    EXPECT_EQ(gui.LeaderBoardPlayers[2].number_Txt, nullptr);
}
