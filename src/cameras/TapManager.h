#pragma once
// Taps on the battle screen: a tap on a unit gives it the head camera (a ray from the main camera
// through the tap against `botMask`, then GameController::PutCameraOnBot with the unit's name).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class GameController;
struct PointerEvent;
class World;

class TapManager : public Behaviour<TapManager> {
public:
    Ref<GameController> gameController;
    uint32_t botMask = 0;
    // The world whose units are tapped (null: this one). The game's main world sees its battle
    // world's units through its own camera.
    World* unitsWorld = nullptr;

    void Tap(const PointerEvent& e);
};

}  // namespace rf
