#pragma once
// The tutorial's step script. One instruction panel shows at a time; the script waits until the
// player has done what it asks (drag the joystick, zoom, place a unit, start the battle), shows a
// free-look hint for 3 s during the battle, waits for the battle's end, shows the completion panel
// and 1.5 s later goes back to the main scene.
//
// NextStep() fades the panels' group out over 0.5 s, runs the next step's logic, and fades it back
// in over 0.5 s. Every call runs its own fade and step, so two calls in quick succession advance
// two steps. `step` is the number of the next transition, from 0; it only moves forward.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class CanvasGroup;
class Camera_SetupArmy;
class GameObject;
class Joystick_Single;
class TouchPanel_SetupArmy;
class TutorialUi_Manager;

class TutorialManager : public Behaviour<TutorialManager> {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFreeLookSeconds = 3.0f;
    static constexpr float kCompletedSeconds = 1.5f;

    Ref<CanvasGroup> canvasGroup;
    Ref<Camera_SetupArmy> camera_SetupArmy;
    Ref<GameObject> joystickPanel;  // not used by the script
    Ref<GameObject> joystickSteamPanel;
    Ref<Joystick_Single> joystick_Single;
    Ref<GameObject> zoomPanel;  // not used by the script
    Ref<GameObject> zoomSteamPanel;
    Ref<TouchPanel_SetupArmy> touchPanel_SetupArmy;
    Ref<GameObject> putArmyPanel;
    Ref<GameObject> startBattlePanel;
    Ref<TutorialUi_Manager> uimanager;
    Ref<GameObject> completedPanel;
    Ref<GameObject> freeLookPanel;  // not used by the script
    Ref<GameObject> freeLookSteamPanel;
    int32_t step = 0;

    // The scene's first frame starts the script.
    void Start() override;
    // Advances the script by one step (see the class comment).
    void NextStep();
    // The screen controller's LoadMainScene().
    void Completed();

private:
    Routine NextStep_CR();
    void StepLogic();
    void SetFade(float alpha);
};

}  // namespace rf
