#pragma once
// The main menu's gem corner: the gem count, kept up to date on every change of the count while
// the panel lives, and the rewarded-video button that pays 2000 gems.
#include "platform/Component.h"
#include "screens/GemCounter.h"

namespace rf {

class Button;
class GameModel;
class Text;

class MainPanel : public Behaviour<MainPanel> {
public:
    static constexpr int32_t kVideoGems = 2000;

    Text* _gemsText = nullptr;
    Button* _rewardBtn = nullptr;
    GameModel* _gameModel = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShowGems();

private:
    GemCounter gems_;
};

}  // namespace rf
