#pragma once
// The screen that owns the Back key. 2, 3, 15 and 17 are unused; the never-set values keep their
// numbers so stored or logged values read the same everywhere.
#include <cstdint>

namespace rf {

enum class WhichGuiIsOpen : int32_t {
    Between = 0,  // a transition or the game-over sequence runs: Back does nothing
    CanQuit = 1,  // main menu: Back quits
    Tutorial_Gui = 4,
    Settings_Gui = 5,
    SetUpArmy_Gui = 6,
    Game_Gui = 7,
    Shop_Gui = 8,
    UpgradeStatsValues_Gui = 9,
    MultiplayerConnect_Gui = 10,  // never set
    Pause_Gui = 11,
    LeaderBoard_Gui = 12,  // never set
    CloudSave_Gui = 13,    // never set
    InfoBoss_Gui = 14,
    Message_Gui = 16,
};

}  // namespace rf
