#pragma once
// The game-over screen's gem corner: the gem count, kept up to date on every change of the count,
// and the rewarded-video button that pays 2500 gems. A watched video hides the button until the
// next game over shows it again.
#include "platform/Component.h"
#include "screens/GemCounter.h"

namespace rf {

class Button;
class GameModel;
class Text;

class GameOverPanel : public Behaviour<GameOverPanel> {
public:
    static constexpr int32_t kVideoGems = 2500;

    Text* _gemsText = nullptr;
    Button* _rewardBtn = nullptr;
    GameModel* _gameModel = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The video's reward: 2500 gems and the button hidden.
    void VideoWatched();
    void ShowGems();

private:
    GemCounter gems_;
};

}  // namespace rf
