/*
 * Runs the tutorial's numbered steps. Start makes the first NextStep call; each call starts a
 * routine that fades the panels out, lets StepLogic do one step and fades them in again. StepLogic
 * swaps the visible panel and raises or lowers the isTutorialStep flags of the joystick, the touch
 * panel and the screen controller. The free-look timer and TutorialUi_Manager::StartGame are among
 * the later callers.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "tutorial/TutorialUi_Manager.h"

namespace rf {

namespace {
void Show(const Ref<GameObject>& panel, bool shown) {
    if (GameObject* go = panel.Get()) go->SetActive(shown);
}
}  // namespace

void TutorialManager::Start() { NextStep(); }

void TutorialManager::NextStep() { StartRoutine("NextStep", NextStep_CR()); }

void TutorialManager::Completed() {
    if (TutorialUi_Manager* ui = uimanager.Get()) ui->LoadMainScene();
}

void TutorialManager::SetFade(float alpha) {
    if (CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(alpha);
}

Routine TutorialManager::NextStep_CR() {
    // The fade starts from the present alpha, so a call in the middle of another fade does not
    // jump to full first.
    const float from = canvasGroup ? canvasGroup->alpha() : 1.0f;
    for (float t = 0.0f; t < kFadeSeconds;) {
        co_await NextFrame{};
        t += world().clock().deltaTime();
        // The ratio is capped at 1 so a long last frame cannot push the alpha below 0: at t = 0.6
        // s it is 1.2, capped to 1, and the alpha is 0.
        SetFade(from * (1.0f - std::min(t / kFadeSeconds, 1.0f)));
    }
    // The panels are swapped here because the group has just reached alpha 0.
    StepLogic();
    for (float t = 0.0f; t < kFadeSeconds;) {
        co_await NextFrame{};
        t += world().clock().deltaTime();
        SetFade(std::min(t / kFadeSeconds, 1.0f));
    }
}

void TutorialManager::StepLogic() {
    // The number is taken and advanced at once, so overlapping routines each run a different step.
    const int32_t s = step++;
    Joystick_Single* joystick = joystick_Single.Get();
    TouchPanel_SetupArmy* touch = touchPanel_SetupArmy.Get();
    TutorialUi_Manager* ui = uimanager.Get();
    switch (s) {
        case 0:
            Show(joystickSteamPanel, true);
            if (joystick) joystick->isTutorialStep = true;
            if (Camera_SetupArmy* cam = camera_SetupArmy.Get()) {
                cam->InitValues();
                cam->canPlay = true;
            }
            break;
        case 1:
            if (joystick) joystick->isTutorialStep = false;
            Show(joystickSteamPanel, false);
            Show(zoomSteamPanel, true);
            if (touch) {
                // The scene starts with zooming and placing blocked; this step frees zooming and
                // the next one placing.
                touch->blockZoom = false;
                touch->isTutorialStep_Zoom = true;
            }
            break;
        case 2:
            if (touch) touch->isTutorialStep_Zoom = false;
            Show(zoomSteamPanel, false);
            Show(putArmyPanel, true);
            if (touch) {
                touch->blockPutArmy = false;
                touch->isTutorialStep_PutArmy = true;
            }
            break;
        case 3:
            if (touch) touch->isTutorialStep_PutArmy = false;
            Show(putArmyPanel, false);
            Show(startBattlePanel, true);
            // Until this flag is up, the start button's listener does not call StartGame.
            if (ui) ui->isTutorialStep = true;
            break;
        case 4:
            if (ui) ui->isTutorialStep = false;
            Show(startBattlePanel, false);
            Show(freeLookSteamPanel, true);
            Invoke("FreeLook", kFreeLookSeconds, [this] { NextStep(); });
            break;
        case 5:
            Show(freeLookSteamPanel, false);
            break;
        case 6:
            Show(completedPanel, true);
            Invoke("Completed", kCompletedSeconds, [this] { Completed(); });
            break;
        // A call after step 6 still fades the group out and in but changes no panel.
        default:
            break;
    }
}

}  // namespace rf
