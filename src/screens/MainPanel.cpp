#include "screens/MainPanel.h"

#include <string>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/GameModelChangedEvent.h"
#include "progress/KestrandApp.h"
#include "tools/Constant.h"

namespace rf {

void MainPanel::Awake() { _gameModel = &GetGameModel(world()); }

void MainPanel::Start() {
    if (_rewardBtn)
        _rewardBtn->onClick.AddListener([this] {
            Constant::In(world()).openVideo([this] {
                if (_gameModel) _gameModel->AddConsumables(kVideoGems);
            });
        });
    ShowGems();
    gemsChanged_ = GetArchitecture(world()).RegisterEvent<GameModelChangedEvent>([this](const GameModelChangedEvent&) { ShowGems(); });
}

void MainPanel::OnDestroy() { gemsChanged_.UnRegister(); }

void MainPanel::ShowGems() {
    if (_gemsText && _gameModel) _gemsText->text = std::to_string(_gameModel->Consumables());
}

}  // namespace rf
