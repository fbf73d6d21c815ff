/*
 * Builds a menu camera and a row of display troops under one root object, so that switching the
 * root off hides both and SetMenuTroops hides the troops alone.
 */
#include "screens/MenuGOs.h"

#include "army/ArmyInspector.h"
#include "army/Roster.h"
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
constexpr float kSpacing = 6.0f;  // wide enough to stand beside the menu's buttons
}  // namespace

void MenuGOs::SetMenuTroops(bool on) {
    if (GameObject* troops = MenuTroops.Get()) troops->SetActive(on);
}

MenuGOs& MenuGOs::Build(World& world, const Roster& roster, const std::vector<Army>& troops) {
    GameObject& root = world.CreateObject("MenuGOs");
    auto& menu = root.AddComponent<MenuGOs>();
    GameObject& cam = world.CreateObject("Menu Camera", &root.transform());
    cam.SetTag("MainCamera");
    menu.menuCamera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition(kCameraPosition);
    cam.transform().SetRotation(Quaternion::Euler(kCameraEuler));
    GameObject& standing = world.CreateObject("MenuTroops", &root.transform());
    menu.MenuTroops = &standing;
    int placed = 0;
    const int count = static_cast<int>(troops.size());
    for (Army army : troops) {
        const ArmyInspector* entry = roster.Find(army);
        // A troop missing from the roster, or without a template, is skipped without using up a
        // place, so the colours still alternate. The row is centred for the full count, so a skip
        // leaves the gap at its right end.
        if (!entry || !entry->GO) continue;
        const bool blue = placed % 2 == 0;
        // Four troops stand at x = -9, -3, 3 and 9: the first is (0 - 1.5) * 6. Even places are
        // turned to 150 degrees and odd ones to 210, thirty degrees either side of facing the
        // camera.
        const float x = (static_cast<float>(placed) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
        GameObject& unit = world.Instantiate(*entry->GO, {x, 0.0f, 0.0f}, Quaternion::Euler(0.0f, blue ? 150.0f : 210.0f, 0.0f),
                                             &standing.transform());
        unit.SetName(std::string("Menu ") + std::string(ArmyName(army)));
        ++placed;
    }
    return menu;
}

}  // namespace rf
