#include "screens/MenuGOs.h"

#include "army/GameContent.h"
#include "army/MenuFight.h"
#include "platform/Log.h"
#include "core/Quaternion.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace rf {

namespace {
// The camera stands south of the troops, low, looking at them across the field's middle.
const Vector3 kCameraPosition{0.0f, 4.0f, -14.0f};
const Vector3 kCameraEuler{12.0f, 0.0f, 0.0f};
}  // namespace

void MenuGOs::SetMenuTroops(bool on) {
    if (GameObject* troops = MenuTroops.Get()) troops->SetActive(on);
}

MenuGOs& MenuGOs::Build(World& world, GameContent& content) {
    GameObject& root = world.CreateObject("MenuGOs");
    auto& menu = root.AddComponent<MenuGOs>();
    GameObject& cam = world.CreateObject("Menu Camera", &root.transform());
    cam.SetTag("MainCamera");
    menu.menuCamera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition(kCameraPosition);
    cam.transform().SetRotation(Quaternion::Euler(kCameraEuler));
    GameObject& standing = world.CreateObject("MenuTroops", &root.transform());
    menu.MenuTroops = &standing;
    DataErrors errors;
    if (!StandMenuFight(world, content, &standing.transform(), errors))
        world.log().Write("the menu fight cannot be stood: " + (errors.lines.empty() ? std::string("no reason given") : errors.lines.front()));
    return menu;
}

}  // namespace rf
