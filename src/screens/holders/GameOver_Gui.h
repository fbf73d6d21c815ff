#pragma once
// The game-over screen's holder, from data/ui/GameOver_Gui.json: the result line, the gems won,
// the retry (or next level) and menu buttons, the rewarded-video gem button, the stars of a win,
// and the battle-completed banner shown between the battle and this screen.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Color.h"
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class LayoutBinder;
class RectTransform;
class UiTouchInput;

class GameOver_Gui : public Behaviour<GameOver_Gui, ScreenHolder> {
public:
    GameObject* starsPanel = nullptr;
    RectTransform* thisRect = nullptr;
    RectTransform* resultsRect = nullptr;
    CanvasGroup* battleCompletedFadeGroup = nullptr;
    Button* restart_Btn = nullptr;
    Button* menu_Btn = nullptr;
    Button* consumables_Btn = nullptr;
    Button* export_Btn = nullptr;  // writes the battle shown as a battle file
    Text* result_Txt = nullptr;
    Text* gameOverBtn_Txt = nullptr;
    Text* consumablesReward_Txt = nullptr;
    Text* gems_Txt = nullptr;      // the gem count
    Image* restart_Img = nullptr;  // the retry button's picture
    std::string nextLvL_image = "icon/nextLevel";
    std::string playAgain_image = "icon/playAgain";
    float alphaAdButtons = 0.5f;
    // The result colours: the palette's text, redTeam and blueTeam.
    Color normal = Color::FromBytes(0xF1, 0xF4, 0xF8);
    Color redTeamWin = Color::FromBytes(0xFF, 0x6B, 0x5E);
    Color blueTeamWin = Color::FromBytes(0x5F, 0xA8, 0xFF);
    int32_t minReward = 100;
    int32_t maxReward = 350;
    int32_t finalReward = 0;

    void Bind(LayoutBinder& b) override;

    // finalReward = reward + rewardExtra, held within [minReward, maxReward].
    void SetRewardNumber(int32_t reward, int32_t rewardExtra);
};

}  // namespace rf
