#pragma once
// What the battle controller, the army manager and the unit hubs ask of the screens of their
// scene: the game-over calls, the camera switch and the head camera, and the set-up screen's
// counters. The main screen flow (Ui_Manager) and the tutorial's reduced one (TutorialUi_Manager)
// both answer; a call a controller has no screen for does nothing.
#include <cstdint>

#include "core/BattleResult.h"
#include "core/CustomCameraType.h"
#include "core/PlaceAction.h"
#include "platform/Component.h"

namespace rf {

class Transform;

class ScreenController : public Component {
public:
    // The battle controller's game over, in its order.
    virtual void GameOverBegin() {}
    virtual void SaveGameOver(BattleResult) {}
    virtual void SetGameOver(BattleResult) {}
    virtual void SetConsumablesReward(BattleResult) {}
    // Cameras: the switch, and the head camera following `anchor`.
    virtual void ChangeCamera(CustomCameraType type) = 0;
    virtual void InitHeadCamera(Transform& anchor) = 0;
    // The army manager's placing and level changes.
    virtual void SetPlaceRemoveImg(PlaceAction) {}
    virtual void SetArmiesGoldCustom(int32_t, PlaceAction, float) {}
    virtual void SetAvailableTexts() {}
    virtual void ResetRedArmyGoldCustom() {}
    virtual void CheckCanOpenLockPanel() {}
};

}  // namespace rf
