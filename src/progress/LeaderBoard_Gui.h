#pragma once
// The leaderboard screen's view: one row of five texts per row object. The online mode that
// would fill it does not exist in this version.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace rf {

class Text;

struct LeaderBoardPlayer {
    Text* number_Txt = nullptr;
    Text* name_Txt = nullptr;
    Text* trophy_Txt = nullptr;
    Text* battlesWon_Txt = nullptr;
    Text* battlesLost_Txt = nullptr;
};

class LeaderBoard_Gui {
public:
    std::vector<Ref<GameObject>> LeaderBoardPanels;
    std::vector<LeaderBoardPlayer> LeaderBoardPlayers;
    bool canvasOn = false;

    // One row per panel, in order: the texts of the children "Number_Txt", "Name_Txt",
    // "BattlesWon_Txt", "BattlesLost_Txt" and "Background_Trophy/Trophy_Txt".
    void InitLeaderBoardPlayers();
    void SetCanvas(bool state) { canvasOn = state; }
};

}  // namespace rf
