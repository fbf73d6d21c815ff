/*
 * Pays gems for a watched video and shows the gem count. VideoWatched only changes the model; the
 * text is rewritten by ShowGems, which gems_ calls at start and on each GameModelChangedEvent.
 */
#include "screens/GameOverPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "tools/Constant.h"

namespace rf {

void GameOverPanel::Awake() { _gameModel = &GetGameModel(world()); }

void GameOverPanel::Start() {
    if (_rewardBtn)
        _rewardBtn->onClick.AddListener([this] { Constant::In(world()).openVideo([this] { VideoWatched(); }); });
    gems_.Start(world(), [this] { ShowGems(); });
}

// The listener holds this, so it must be removed before the panel goes.
void GameOverPanel::OnDestroy() { gems_.Stop(); }

void GameOverPanel::VideoWatched() {
    if (_gameModel) _gameModel->AddConsumables(kVideoGems);
    if (_rewardBtn) _rewardBtn->gameObject().SetActive(false);
}

void GameOverPanel::ShowGems() {
    if (_gemsText && _gameModel) _gemsText->text = std::to_string(_gameModel->Consumables());
}

}  // namespace rf
