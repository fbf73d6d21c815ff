#pragma once
// The menu's scenery: the menu camera (drawn from when no rig is active) looking at a few troops
// standing on the field. The screen flow switches the whole scenery off for the set-up screen and
// the battle, and the troops alone off behind the settings screen.
#include <vector>

#include "core/Army.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Camera;
class GameObject;
class Roster;

class MenuGOs : public Behaviour<MenuGOs> {
public:
    Ref<Camera> menuCamera;
    Ref<GameObject> MenuTroops;

    void SetMenuTroops(bool on);
    // Makes the scenery on `world`'s field: the camera, and one standing copy of each of `troops`
    // that has a template, blue on the left facing right, red on the right facing left.
    static MenuGOs& Build(World& world, const Roster& roster, const std::vector<Army>& troops);
};

}  // namespace rf
