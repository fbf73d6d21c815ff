#pragma once
// The screen flow manager, reduced to what a battle calls on it today: the four game-over calls
// the battle controller makes when a battle ends, the camera switch and the head camera hand-over.
// Each call is recorded in `calls` (name, and the result where one is passed) so the flow around
// a battle can be followed; the screens themselves come with the screen flow work.
#include <string>
#include <vector>

#include "core/BattleResult.h"
#include "core/CustomCameraType.h"
#include "core/PlaceAction.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Transform;

class Ui_Manager : public Behaviour<Ui_Manager> {
public:
    struct Call {
        std::string name;
        BattleResult result = BattleResult::Draw;  // meaningful for the result calls only
    };
    std::vector<Call> calls;                     // every call below, oldest first
    CustomCameraType currentCamera = CustomCameraType::Nothing;
    Ref<Transform> headCameraTarget;             // anchor last given to the head camera

    // Start of the game-over sequence.
    void GameOverBegin();
    // Stores the progress the result earns.
    void SaveGameOver(BattleResult result);
    // Shows the game-over screen for the result.
    void SetGameOver(BattleResult result);
    // Grants and shows the gem reward for the result.
    void SetConsumablesReward(BattleResult result);
    // Switches the camera that shows the battlefield.
    void ChangeCamera(CustomCameraType type);
    // The game screen's head camera Init: follow `anchor` from now on.
    void InitHeadCamera(Transform& anchor);

    // ---- set-up screen (army placement) -------------------------------------------------------
    // What the set-up screen shows, kept here until the screen itself exists: the action on the
    // place/remove button and the Custom gold counters of the two sides.
    PlaceAction placeRemoveImg = PlaceAction::Place;
    int32_t armyBlueGoldCustom = 0;
    int32_t armyRedGoldCustom = 0;
    // Refreshes the gold and troop counts.
    void SetAvailableTexts();
    // Shows `action` on the place/remove button.
    void SetPlaceRemoveImg(PlaceAction action);
    // Custom mode: adds `price` to the gold counter of the side of `xPosition` on Place and
    // subtracts it on Remove (x < 0 blue, any other x red).
    void SetArmiesGoldCustom(int32_t price, PlaceAction action, float xPosition);
    void ResetBlueArmyGoldCustom();
    void ResetRedArmyGoldCustom();
    // The set-up screen's top panel and troop information panel slide away (each only when it is
    // in place, so a held finger closes them once).
    bool topPanelState = true;
    bool infoState = true;
    void TopPanelClose();
    void InfoPanelClose();
};

}  // namespace rf
