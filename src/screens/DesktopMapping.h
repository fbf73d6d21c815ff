#pragma once
// The desktop's mouse and keys on the placement sandbox, read from the world's input so that the
// window and `ragfield-sim play` drive it alike. On the field (the touch panel's area, or the tap
// detector's in battle):
// - the left button is the touch -1 (the interface delivers it; nothing to do here);
// - a right-button drag removes the unit under the pointer on every frame, whatever the switch and
//   the automatic action say, leaving the switch as it was; the right button clicks nothing;
// - Shift + left drag lays a line, Ctrl + left drag a block, from the press to the release, on
//   release; such a drag is not a touch (the touch panel drops it);
// - while one button is held the other is ignored;
// - the wheel zooms through the touch panel by 2 x steps x its speed (clamped there), turning it
//   away zooms in.
// Keys: W A S D and the arrows fly the set-up rig as the joystick at full deflection; R switches
// place/remove (when the switch takes clicks), Enter starts, Delete resets, M mirrors, F5 exports,
// F6 shows the next design (`changeLevelDesign_Btn`, or `onNextDesign` without one);
// Escape leaves the head camera while riding a unit, and otherwise calls `onBack` (the battle's
// retry; nothing while placing).
#include <functional>

#include "core/Vector2.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace rf {

class Camera_SetupArmy;
class GameController;
class GameObject;
class Level_Manager;
class TouchPanel_SetupArmy;
class Ui_Manager;

class DesktopMapping : public Behaviour<DesktopMapping> {
public:
    // Placing.
    Ref<Level_Manager> levelManager;
    Ref<TouchPanel_SetupArmy> touchPanel;
    Ref<Camera_SetupArmy> cameraSetupArmy;
    Ref<Button> placeRemoveArmy_Btn, startGame_Btn, resetArmy_Btn, mirror_Btn, export_Btn, changeLevelDesign_Btn;
    std::function<void()> onNextDesign;
    // Battle.
    Ref<GameController> gameController;
    Ref<Ui_Manager> ui_Manager;
    std::function<void()> onBack;
    // The element that stands for the field when there is no touch panel (the tap detector).
    Ref<GameObject> field;

    void Update() override;

private:
    enum class Drag { None, Remove, Line, Block };
    bool OnField(Vector2 screen) const;
    void Keys();

    Drag drag_ = Drag::None;
    Vector2 dragFrom_;
};

}  // namespace rf
