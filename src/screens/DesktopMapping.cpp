/*
 * Turns each frame's keys and mouse state into button presses, camera flight, unit removal, group
 * placing and zoom. Update handles the keys first, then the mouse as a small state machine: a
 * press on the field starts a drag, which lasts until its button is released, and no other can
 * start meanwhile. References are looked up anew each frame, and an action whose target is missing
 * does nothing.
 */
#include "screens/DesktopMapping.h"

#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "screens/Ui_Manager.h"

namespace rf {

namespace {

void Press(const Ref<Button>& button) {
    if (Button* b = button.Get()) b->Press();  // refused while it takes no clicks
}

}  // namespace

bool DesktopMapping::OnField(Vector2 screen) const {
    const GameObject* area = touchPanel ? &touchPanel->gameObject() : field.Get();
    // The element hit must be the field's own object; another one under the pointer, such as a
    // button, does not count as field.
    const UiElement* hit = world().system<UiSystem>().HitTest(screen);
    return area && hit && &hit->gameObject() == area;
}

void DesktopMapping::Keys() {
    const InputSystem& in = world().system<InputSystem>();
    if (in.backPressed()) {
        Ui_Manager* ui = ui_Manager.Get();
        // Riding a unit takes precedence: this press only returns to the Best camera, and onBack
        // needs another one.
        if (ui && ui->currentCamera == CustomCameraType::Head) {
            if (GameController* gc = gameController.Get()) gc->RemoveHeadCameraFromBot();
            ui->ChangeCamera(CustomCameraType::Best);
        } else if (onBack) {
            onBack();
        }
    }
    if (in.GetKeyDown(Key::R)) Press(placeRemoveArmy_Btn);
    if (in.GetKeyDown(Key::Enter)) Press(startGame_Btn);
    if (in.GetKeyDown(Key::Delete)) Press(resetArmy_Btn);
    if (in.GetKeyDown(Key::M)) Press(mirror_Btn);
    if (in.GetKeyDown(Key::F5)) Press(export_Btn);
    if (in.GetKeyDown(Key::F6)) {
        if (changeLevelDesign_Btn) Press(changeLevelDesign_Btn);
        else if (onNextDesign) onNextDesign();
    }
    if (Camera_SetupArmy* rig = cameraSetupArmy.Get()) {
        // Opposite keys cancel to 0. Diagonals such as D with W give (1, 1), normalised to about
        // (0.71, 0.71), so they fly no faster than a single key.
        Vector2 d{(in.GetKey(Key::D) || in.GetKey(Key::Right) ? 1.0f : 0.0f) - (in.GetKey(Key::A) || in.GetKey(Key::Left) ? 1.0f : 0.0f),
                  (in.GetKey(Key::W) || in.GetKey(Key::Up) ? 1.0f : 0.0f) - (in.GetKey(Key::S) || in.GetKey(Key::Down) ? 1.0f : 0.0f)};
        if (d.x != 0.0f || d.y != 0.0f) rig->Fly(d.Normalized(), 1.0f);
    }
}

void DesktopMapping::Update() {
    Keys();
    const InputSystem& in = world().system<InputSystem>();
    const Vector2 m = in.mousePosition();
    const bool left = in.GetMouseButton(0), right = in.GetMouseButton(1);
    TouchPanel_SetupArmy* panel = touchPanel.Get();
    Level_Manager* lm = levelManager.Get();

    if (drag_ == Drag::None) {
        const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
        const bool ctrl = in.GetKey(Key::LeftControl) || in.GetKey(Key::RightControl);
        if (in.GetMouseButtonDown(1) && !left && OnField(m)) {
            drag_ = Drag::Remove;
        } else if (in.GetMouseButtonDown(0) && !right && (shift || ctrl) && OnField(m)) {
            // With both Ctrl and Shift held, Ctrl wins.
            drag_ = ctrl ? Drag::Block : Drag::Line;
            dragFrom_ = m;
            if (panel) panel->CancelTouches();  // a group drag is not a touch
        }
    }
    // Runs in the same frame as the press above, so removal starts at once instead of one frame
    // later.
    switch (drag_) {
        case Drag::None:
            break;
        case Drag::Remove:
            // The left button is ignored while the right one is held.
            if (in.GetMouseButtonDown(0) && panel) panel->CancelTouches();
            if (!right) {
                drag_ = Drag::None;
            } else if (lm && OnField(m)) {
                lm->RemoveArmy({m.x, m.y, 0.0f});
            }
            break;
        case Drag::Line:
        case Drag::Block:
            // The group is laid on release with the pointer's place then as its end, even if that
            // lies off the field.
            if (!left) {
                if (lm) {
                    if (drag_ == Drag::Line) lm->PlaceLine(dragFrom_, m);
                    else lm->PlaceBlock(dragFrom_, m);
                }
                drag_ = Drag::None;
            }
            break;
    }
    // Tested after the switch, so a drag that ended in this frame no longer blocks the wheel. One
    // wheel step at speed 0.5 zooms by 1.
    if (in.mouseWheel() != 0.0f && panel && drag_ == Drag::None && OnField(m)) panel->ZoomStep(2.0f * in.mouseWheel() * panel->speed);
}

}  // namespace rf
