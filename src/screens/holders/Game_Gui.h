#pragma once
// The battle screen: pause and surrender buttons, the surrender confirmation, the versus panel,
// the four pace toggles (one group: 0.25x, 1x, 2x, 4x), and the camera objects the camera switch works on (rigs, controllers and their on-screen
// controls). The rigs and controllers are scene objects of the main world, handed in by the scene;
// the panels and buttons come from the layout.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class Camera_Best;
class Camera_Head;
class Camera_SetupArmy;
class GameObject;
class Joystick_Single;
class Text;
class Toggle;
class Transform;

class Game_Gui : public Behaviour<Game_Gui, ScreenHolder> {
public:
    GameObject* versusPanel = nullptr;
    GameObject* surrenderPanel = nullptr;
    Button* pause_Btn = nullptr;
    Button* surrender_Btn = nullptr;
    Button* confirm_surrender_Btn = nullptr;
    Button* refuse_surrender_Btn = nullptr;
    Text* playerVS_Txt = nullptr;
    Text* enemyVS_Txt = nullptr;
    // pacePanel/pace…_Toggle: how fast the battle runs, one of them on at a time.
    Toggle* pace025_Toggle = nullptr;
    Toggle* pace1_Toggle = nullptr;
    Toggle* pace2_Toggle = nullptr;
    Toggle* pace4_Toggle = nullptr;

    // Camera objects.
    GameObject* cameraBestPanel = nullptr;   // on-screen controls of the battle camera
    GameObject* cameraHeadPanel = nullptr;   // and of the unit-following camera
    Button* headBack_Btn = nullptr;          // cameraHeadPanel/headBack_Btn: back to the battle camera
    Joystick_Single* cameraBest_JoystickMove = nullptr;
    Joystick_Single* cameraSetup_JoystickMove = nullptr;
    GameObject* cameraBestRig = nullptr;
    GameObject* cameraBestChildRig = nullptr;
    GameObject* cameraHeadRig = nullptr;
    GameObject* cameraSetupRig = nullptr;
    Transform* cameraSetup_Camera = nullptr;  // the set-up camera: target pose of both flights
    Camera_Best* cameraBest = nullptr;
    Camera_Head* cameraHead = nullptr;
    Camera_SetupArmy* cameraSetup = nullptr;

    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
