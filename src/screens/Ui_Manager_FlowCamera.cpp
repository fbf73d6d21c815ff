// The camera switch: which of the three rigs is active and takes input, and the two flights of
// the battle rig (from the set-up camera's pose into the battle, and back to it).
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_Head.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "core/WideFieldOfView.h"
#include "platform/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/GameObject.h"
#include "screens/MenuGOs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/ScreenLayer.h"

namespace rf {

namespace {
// The pose the battle rig holds at the end of AnimateCameraBest's flight.
const Vector3 kBattlePosition{0.0f, 15.0f, -35.0f};
const Vector3 kBattleEuler{30.0f, 0.0f, 0.0f};
constexpr float kFlightSpeed = 30.0f;  // scene units per second

// Takes null, because ResetJoysticks passes null when there is no Game_Gui and the holder's own
// stick fields may be unset.
void ResetStick(Joystick_Single* stick) {
    if (stick) stick->Reset();
}
}  // namespace

// Speed is constant, so duration follows distance: a flight of 45 units takes 45 / 30 = 1.5 s, and
// one of zero length takes 0 s.
float Ui_Manager::GetCameraAnimationTime(Vector3 from, Vector3 to) { return Vector3::Distance(from, to) / kFlightSpeed; }

void Ui_Manager::InitCameras() {
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    if (g->cameraBest) g->cameraBest->InitValues();
    if (g->cameraSetup) g->cameraSetup->InitValues();
}

void Ui_Manager::ResetJoysticks() { ResetStick(game_Gui ? game_Gui->cameraBest_JoystickMove : nullptr); }

// Keeps the anchor's address in headCameraTarget even when there is no Game_Gui yet, so the anchor
// has to outlive its use as the target.
void Ui_Manager::InitHeadCamera(Transform& anchor) {
    headCameraTarget = &anchor;
    if (Game_Gui* g = game_Gui.Get(); g && g->cameraHead) g->cameraHead->Init(anchor);
}

// The controller is told to take the head camera off the bot before the switch turns the head rig
// off.
void Ui_Manager::HeadBack() {
    if (GameController* g = gc) g->RemoveHeadCameraFromBot();
    ChangeCamera(CustomCameraType::Best);
}

// Returns the first rig, in the order head, battle, set-up and then menu, that is active in the
// hierarchy and has an enabled camera. Returns null when none qualifies, so callers must check.
Camera* Ui_Manager::ViewCamera() const {
    // The shop's camera comes first once the shop exists.
    auto on = [](GameObject* rig) -> Camera* {
        if (!rig || !rig->activeInHierarchy()) return nullptr;
        Camera* cam = rig->GetComponent<Camera>();
        if (!cam) cam = rig->GetComponentInChildren<Camera>();
        return cam && cam->enabled() ? cam : nullptr;
    };
    if (Game_Gui* g = game_Gui.Get())
        for (GameObject* rig : {g->cameraHeadRig, g->cameraBestRig, g->cameraSetupRig})
            if (Camera* cam = on(rig)) return cam;
    MenuGOs* menu = menuGOs.Get();
    return menu ? on(&menu->gameObject()) : nullptr;
}

// Does its work only when the aspect ratio differs from the last one stored in viewAspect_, so
// repeated calls at one screen size cost a single comparison. A screen of zero height counts as
// aspect 0 instead of dividing by zero. For example, 1920 x 1080 gives about 1.78.
void Ui_Manager::KeepWideView() {
    const Vector2 screen = world().system<UiSystem>().screenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
    if (aspect == viewAspect_) return;
    viewAspect_ = aspect;
    const float fov = WideFieldOfView(kViewFieldOfView, aspect);
    Game_Gui* g = game_Gui.Get();
    MenuGOs* menu = menuGOs.Get();
    GameObject* rigs[] = {g ? g->cameraHeadRig : nullptr, g ? g->cameraBestRig : nullptr, g ? g->cameraSetupRig : nullptr,
                          menu ? &menu->gameObject() : nullptr};
    // The loop does not ask which rig is in use: the ones put away get the new angle too, so a
    // later camera switch needs no new calculation.
    for (GameObject* rig : rigs)
        if (Camera* cam = rig ? rig->GetComponentInChildren<Camera>(true) : nullptr) cam->fieldOfView = fov;
}

void Ui_Manager::KillFlights() {
    // A flight cut short never completes: its end would switch on a rig a later switch put away.
    Game_Gui* g = game_Gui.Get();
    // Both flights move and turn the battle rig's transform, so that is the target whose tweens
    // are killed.
    if (g && g->cameraBestRig) world().system<TweenManager>().Kill(&g->cameraBestRig->transform());
    // The completion callback normally lowers the panel and clears the flag. A killed flight never
    // gets there, so both are done here; otherwise TransitionRunning would stay true and the
    // set-up screen's touches would stay blocked.
    if (flightRunning_) ShowPreventTapPanel(false);
    flightRunning_ = false;
}

void Ui_Manager::ChangeCamera(CustomCameraType type) {
    // Head is never remembered as the last camera. Going Best, Head, Setup leaves lastCamera at
    // Best, so the Setup case still takes the flight branch.
    if (currentCamera != CustomCameraType::Head) lastCamera = currentCamera;
    currentCamera = type;
    ResetJoysticks();
    // Has to come before the rigs are switched below, as an old flight's callback would otherwise
    // change them again later.
    KillFlights();
    Game_Gui* g = game_Gui.Get();
    if (!g) return;
    Camera_Best* best = g->cameraBest;
    Camera_Head* head = g->cameraHead;
    Camera_SetupArmy* setup = g->cameraSetup;
    // A generic lambda, because the three camera classes are separate types that each have a
    // canPlay flag; a missing camera is skipped.
    auto play = [](auto* camera, bool on) {
        if (camera) camera->canPlay = on;
    };
    switch (type) {
        case CustomCameraType::Best:
            if (best) best->ResetEverything();
            screen::SetActive(g->cameraHeadPanel, false);
            play(setup, false);
            screen::SetActive(g->cameraSetupRig, false);
            play(head, false);
            screen::SetActive(g->cameraHeadRig, false);
            // Input and the battle panel are not turned on here: the flight's completion does
            // that, so the player cannot steer the rig while it is being moved.
            AnimateCameraBest();
            break;
        case CustomCameraType::Head:
            screen::SetActive(g->cameraBestPanel, false);
            screen::SetActive(g->cameraHeadPanel, true);
            screen::SetActive(g->cameraHeadRig, true);
            play(head, true);
            play(setup, false);
            screen::SetActive(g->cameraSetupRig, false);
            play(best, false);
            screen::SetActive(g->cameraBestRig, false);
            if (best) best->ResetEverything();
            if (setup) setup->ResetEverything();
            break;
        case CustomCameraType::Setup:
            if (setup) {
                // The reset comes first because AnimateCameraSetup reads the set-up camera's pose
                // as the target of its flight.
                setup->ResetEverything();
                setup->ResetCameraPosition();
            }
            screen::SetActive(g->cameraBestPanel, false);
            screen::SetActive(g->cameraHeadPanel, false);
            play(best, false);
            play(head, false);
            screen::SetActive(g->cameraHeadRig, false);
            // Only a switch from the battle camera flies back. From Setup itself or from Nothing
            // the set-up rig is simply turned on, with its stick cleared before it takes input.
            if (lastCamera == CustomCameraType::Best) {
                AnimateCameraSetup();
            } else {
                screen::SetActive(g->cameraBestRig, false);
                ResetStick(g->cameraSetup_JoystickMove);
                play(setup, true);
                screen::SetActive(g->cameraSetupRig, true);
            }
            break;
        case CustomCameraType::Nothing:
            screen::SetActive(g->cameraBestPanel, false);
            screen::SetActive(g->cameraHeadPanel, false);
            play(best, false);
            screen::SetActive(g->cameraBestRig, false);
            play(head, false);
            screen::SetActive(g->cameraHeadRig, false);
            play(setup, false);
            screen::SetActive(g->cameraSetupRig, false);
            if (best) best->ResetEverything();
            if (setup) setup->ResetEverything();
            break;
    }
}

// Called from ChangeCamera after its check for Game_Gui, which is why the pointer is used here
// without another test.
void Ui_Manager::AnimateCameraBest() {
    Game_Gui* g = game_Gui.Get();
    if (!g->cameraBestRig || !g->cameraSetup_Camera) return;
    Transform& rig = g->cameraBestRig->transform();
    // The rig starts exactly where the set-up camera stood, so the change of camera does not jump.
    // The duration below is measured from this position, so the placement must come before it.
    rig.SetPositionAndRotation(g->cameraSetup_Camera->position(), g->cameraSetup_Camera->rotation());
    g->cameraBestRig->SetActive(true);
    const float duration = GetCameraAnimationTime(rig.position(), kBattlePosition);
    TweenManager& tweens = world().system<TweenManager>();
    flightRunning_ = true;
    tweens.Move(rig, kBattlePosition, duration).SetEase(Ease::OutCirc);
    // Move and Rotate share one duration, so a single callback on the second tween marks the end
    // of both.
    tweens.Rotate(rig, kBattleEuler, duration).SetEase(Ease::OutCirc).OnComplete([this] {
        flightRunning_ = false;
        // The holder is looked up again instead of captured, since it may be gone by the time the
        // flight ends.
        Game_Gui* gui = game_Gui.Get();
        if (!gui) return;
        screen::SetActive(gui->cameraBestPanel, true);
        ResetStick(gui->cameraBest_JoystickMove);
        if (gui->cameraBest) gui->cameraBest->canPlay = true;
    });
}

// Like AnimateCameraBest, it relies on ChangeCamera having checked Game_Gui. The battle rig flies
// from wherever it is now, and the set-up rig stays off until it arrives.
void Ui_Manager::AnimateCameraSetup() {
    Game_Gui* g = game_Gui.Get();
    if (!g->cameraBestRig || !g->cameraSetup_Camera) return;
    // Raised for the length of the flight and lowered either by the callback below or by
    // KillFlights.
    ShowPreventTapPanel(true);
    Transform& rig = g->cameraBestRig->transform();
    const Vector3 target = g->cameraSetup_Camera->position();
    const float duration = GetCameraAnimationTime(rig.position(), target);
    TweenManager& tweens = world().system<TweenManager>();
    flightRunning_ = true;
    tweens.Move(rig, target, duration);
    tweens.Rotate(rig, g->cameraSetup_Camera->rotation(), duration).OnComplete([this] {
        flightRunning_ = false;
        Game_Gui* gui = game_Gui.Get();
        if (!gui) return;
        // The battle rig goes off and the set-up rig comes on in the same callback; their poses
        // match at that moment, so the handover does not show.
        screen::SetActive(gui->cameraBestRig, false);
        ResetStick(gui->cameraSetup_JoystickMove);
        if (gui->cameraSetup) gui->cameraSetup->canPlay = true;
        screen::SetActive(gui->cameraSetupRig, true);
        ShowPreventTapPanel(false);
    });
}

}  // namespace rf
