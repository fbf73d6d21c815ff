/*
 * Keeps one text equal to the game model's consumable count: Awake finds the model, Start binds
 * the reward button and starts the counter whose callback rewrites the text, OnDestroy stops it.
 */
#include "screens/MainPanel.h"

#include <string>

#include "platform/World.h"
#include "platform/ui/Text.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"

namespace rf {

void MainPanel::Awake() { _gameModel = &GetGameModel(world()); }

void MainPanel::Start() {
    GemCounter::BindVideoReward(_rewardBtn, world(), kVideoGems);
    gems_.Start(world(), [this] { ShowGems(); });
}

void MainPanel::OnDestroy() { gems_.Stop(); }

void MainPanel::ShowGems() {
    if (_gemsText && _gameModel) _gemsText->text = std::to_string(_gameModel->Consumables());
}

}  // namespace rf
