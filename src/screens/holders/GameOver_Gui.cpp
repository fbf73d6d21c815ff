/*
 * Fills the game-over holder's pointers from the layout and turns a battle's reward into the
 * number kept in finalReward.
 */
#include "screens/holders/GameOver_Gui.h"

#include <algorithm>

#include "screens/layout/LayoutBinder.h"

namespace rf {

void GameOver_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("starsPanel", starsPanel);
    b.Bind("GameOver_Panel", thisRect);
    b.Bind("Results_Panel", resultsRect);
    b.Bind("BattleCompleted_Panel", battleCompletedFadeGroup);
    b.Bind("restart_Btn", restart_Btn);
    b.Bind("menu_Btn", menu_Btn);
    b.Bind("consumables_Btn", consumables_Btn);
    b.Bind("export_Btn", export_Btn);
    b.Bind("result_Txt", result_Txt);
    b.Bind("gameOverBtn_Txt", gameOverBtn_Txt);
    b.Bind("consumablesReward_Txt", consumablesReward_Txt);
    b.Bind("gems_Txt", gems_Txt);
    b.Bind("restart_Img", restart_Img);
}

void GameOver_Gui::SetRewardNumber(int32_t reward, int32_t rewardExtra) {
    // With the default limits of 100 and 350, 60 + 20 gives 100 and 300 + 90 gives 350. std::clamp
    // requires minReward to be no greater than maxReward, so keep that order when changing either.
    finalReward = std::clamp(reward + rewardExtra, minReward, maxReward);
}

}  // namespace rf
