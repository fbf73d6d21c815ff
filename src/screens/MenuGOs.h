#pragma once
// The menu's scenery: the menu camera (drawn from when no rig is active) looking at the menu's
// display fight (two blue and two red fighters trading harmless blows and shots). The screen flow switches the whole scenery off for the set-up screen and
// the battle, and the troops alone off behind the settings screen.
#include <vector>

#include "core/Army.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Camera;
class GameObject;
class GameContent;

class MenuGOs : public Behaviour<MenuGOs> {
public:
    Ref<Camera> menuCamera;
    Ref<GameObject> MenuTroops;

    void SetMenuTroops(bool on);
    // Makes the scenery on `world`'s field: the camera and, under MenuTroops, the display fight
    // (its templates built in `world`); a fight that cannot be stood leaves the group empty and
    // says why in the world's log.
    static MenuGOs& Build(World& world, GameContent& content);
};

}  // namespace rf
