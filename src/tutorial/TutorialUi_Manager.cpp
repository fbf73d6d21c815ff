/*
 * Runs the tutorial's set-up screen, its camera changes and the handover to the battle. Start
 * wires the widgets to Level_Manager, and Update keeps the counters in step with the placed units.
 * StartGame advances the step script, sends the camera to the battle view and starts a routine
 * that fades the screen out. That routine then has StartGameMode turn both armies into a battle
 * file and open the battle world, and only after this calls Begin, because `gc` may by then be a
 * different controller.
 */
#include "tutorial/TutorialUi_Manager.h"

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "core/GameMode.h"
#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/holders/ScreenLayer.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSetUpArmy_Gui.h"
#include "units/BotInfo.h"

namespace rf {

namespace {
const Vector3 kBattlePosition{0.0f, 15.0f, -35.0f};
const Vector3 kBattleEuler{30.0f, 0.0f, 0.0f};
// The flight time follows the distance: 60 units take 2 s.
constexpr float kFlightSpeed = 30.0f;  // scene units per second
constexpr float kSetUpFade = 0.5f;

// The alpha marks the chosen tab. A missing tab, parent or canvas group is ignored.
void SetTabAlpha(Toggle* tab, float alpha) {
    if (!tab) return;
    // The tab's canvas group is on its parent cell.
    Transform* parent = tab->transform().parent();
    if (CanvasGroup* g = parent ? parent->gameObject().GetComponent<CanvasGroup>() : nullptr) g->SetAlpha(alpha);
}
}  // namespace

void TutorialUi_Manager::Click() {
    if (Audio_Manager* a = audio_Manager.Get()) a->MenuClick();
}

// ---- start-up -----------------------------------------------------------------------------------------

void TutorialUi_Manager::Start() {
    InitCameras();
    InitSetUpScreen();
}

void TutorialUi_Manager::Update() {
    const Level_Manager* lm = level_Manager.Get();
    // The counters are rebuilt only when the number of units differs from the one last shown,
    // which saves making the strings each frame.
    if (lm && lm->CountActiveArmyPlayer() != shownUnits_) SetAvailableTexts();
}

void TutorialUi_Manager::InitSetUpScreen() {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    if (!gui) return;
    // The information panel's grandparent holds it on screen.
    if (gui->Info_Rect) {
        Transform* parent = gui->Info_Rect->transform().parent();
        Transform* grand = parent ? parent->parent() : nullptr;
        if (grand) grand->gameObject().SetActive(true);
    }
    ResetInfoPanel();
    ResetPlaceRemoveBtn();
    InitArmiesUIs();
    // Listeners are added and not replaced, so a second run of this method would make each press
    // act twice; the place/remove switch would then flip and flip back.
    auto bind = [this](Button* b, auto action) {
        if (b) b->onClick.AddListener([this, action] {
            action();
            Click();
        });
    };
    bind(gui->startGame_Btn, [this] {
        // The press counts only during the script's start-battle step. StartGame lowers the flag,
        // so a second press does not start it again.
        if (isTutorialStep) StartGame();
    });
    bind(gui->placeRemoveArmy_Btn, [this] { PlaceRemoveArmy(); });
    bind(gui->skip_Btn, [this] { LoadMainScene(); });
    // The information panel's arrow is bound by its manager.
    void (TutorialUi_Manager::*const tabs[])(bool) = {&TutorialUi_Manager::MeleeArmyUIs,   &TutorialUi_Manager::RangedArmyUIs,
                                                      &TutorialUi_Manager::CavalryArmyUIs, &TutorialUi_Manager::HeavyArmyUIs,
                                                      &TutorialUi_Manager::SpecialArmyUIs, &TutorialUi_Manager::EpicArmyUIs};
    // The handlers stand in the order of the category numbers that Tab and Panel take. Each is
    // copied into its listener because `tabs` is a local array that is gone when a toggle changes.
    for (int c = 0; c < 6; ++c)
        if (Toggle* t = gui->Tab(c)) t->onValueChanged.AddListener([this, f = tabs[c]](bool on) {
            (this->*f)(on);
            Click();
        });
    if (gui->AutoAction_Toggle) {
        gui->AutoAction_Toggle->onValueChanged.AddListener([this](bool on) {
            AutoAction(on);
            Click();
        });
    }
    for (size_t i = 0; i < gui->army_Toggles.size(); ++i) {
        Toggle* t = gui->army_Toggles[i];
        const Army army = TutorialSetUpArmy_Gui::kTroops[i];
        if (t) t->onValueChanged.AddListener([this, army](bool on) {
            // Only the toggle being turned on selects a troop; turning one off changes nothing and
            // makes no sound.
            if (!on) return;
            Level_Manager* lm = level_Manager.Get();
            if (ArmyInspector* entry = lm ? lm->Inspector(army) : nullptr) lm->SetValuesArmyInspector(*entry);
            Click();
        });
    }
    // The first troop of the first tab is chosen, so the information panel shows a troop.
    Level_Manager* lm = level_Manager.Get();
    // The search follows kTroops and takes the first toggle that lies directly in the melee panel
    // and has an inspector entry. Archer heads the list, for example, but is passed over if its
    // toggle sits in another panel.
    for (size_t i = 0; i < gui->army_Toggles.size() && lm; ++i) {
        Toggle* t = gui->army_Toggles[i];
        ArmyInspector* entry = lm->Inspector(TutorialSetUpArmy_Gui::kTroops[i]);
        if (!t || !entry || !gui->meleePanel || t->transform().parent() != &gui->meleePanel->transform()) continue;
        // The toggle is set silently so the screen does not open with a click sound. Its listener
        // therefore does not run, and the troop has to be selected by the next call.
        t->SetIsOnWithoutNotify(true);
        lm->SetValuesArmyInspector(*entry);
        break;
    }
    SetAvailableTexts();
}

// ---- set-up screen --------------------------------------------------------------------------------------

void TutorialUi_Manager::InitArmiesUIs() {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    if (!gui) return;
    for (int c = 0; c < 6; ++c) {
        // Category 0, the melee tab, starts open at full alpha; the other five are dimmed and
        // their panels hidden.
        SetTabAlpha(gui->Tab(c), c == 0 ? 1.0f : tempArmyTogglesAlpha);
        screen::SetActive(gui->Panel(c), c == 0);
    }
    if (gui->Melee_Toggle) gui->Melee_Toggle->SetIsOnWithoutNotify(true);
    // The listener has not fired yet, so the place/remove button is matched to the toggle's
    // starting state by hand.
    AutoAction(gui->AutoAction_Toggle && gui->AutoAction_Toggle->isOn());
}

void TutorialUi_Manager::SetTab(int category, bool on) {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    if (!on || !gui) return;  // a tab turned off leaves the panels as they are
    for (int c = 0; c < 6; ++c) {
        // Tabs and panels are all set on each change, so exactly one category is open whatever was
        // open before.
        SetTabAlpha(gui->Tab(c), c == category ? 1.0f : tempArmyTogglesAlpha);
        screen::SetActive(gui->Panel(c), c == category);
    }
}

void TutorialUi_Manager::AutoAction(bool on) {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    // Automatic action locks the place/remove button. Only the button changes here; the army
    // manager was given the toggle itself by the scene.
    if (gui && gui->placeRemoveArmy_Btn) gui->placeRemoveArmy_Btn->interactable = !on;
}

void TutorialUi_Manager::PlaceRemoveArmy() {
    Level_Manager* lm = level_Manager.Get();
    if (!lm) return;
    // The army manager holds the current action and the image is derived from it, so the two
    // change together.
    lm->action = lm->action == PlaceAction::Place ? PlaceAction::Remove : PlaceAction::Place;
    SetPlaceRemoveImg(lm->action);
}

void TutorialUi_Manager::ResetPlaceRemoveBtn() {
    // The action and its picture are both put back to Place, so the button does not show a stale
    // icon.
    if (Level_Manager* lm = level_Manager.Get()) lm->action = PlaceAction::Place;
    SetPlaceRemoveImg(PlaceAction::Place);
}

void TutorialUi_Manager::SetPlaceRemoveImg(PlaceAction action) {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    if (gui && gui->placeRemove_Img) gui->placeRemove_Img->sprite = action == PlaceAction::Remove ? gui->removeArmy : gui->placeArmy;
}

void TutorialUi_Manager::InfoPanelAnimation() {
    if (InfoPanel_Manager* info = infoPanel_Manager.Get()) info->InfoPanelAnimation();
}

void TutorialUi_Manager::ResetInfoPanel() {
    if (InfoPanel_Manager* info = infoPanel_Manager.Get()) info->ResetInfoPanel();
}

void TutorialUi_Manager::SetAvailableTexts() {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    const Level_Manager* lm = level_Manager.Get();
    // Leaving before shownUnits_ is stored means Update tries again on a later frame if the count
    // still differs.
    if (!gui || !lm) return;
    shownUnits_ = lm->CountActiveArmyPlayer();
    if (gui->armyNumber_Txt)
        gui->armyNumber_Txt->text = std::to_string(lm->CountActiveArmyPlayer()) + "/" + std::to_string(lm->tutorialArmyNumber);
    // The tutorial has no gold budget: the counter shows what the blue army costs.
    int32_t spent = 0;
    // A unit without an inspector entry counts as 0: prices of 100 and 150 plus one such unit give
    // 250.
    for (const BotInfo* unit : lm->PlayerBotValues) spent += unit->armyInspector ? unit->armyInspector->price : 0;
    if (gui->gold_Txt) gui->gold_Txt->text = std::to_string(spent);
}

// ---- battle start ---------------------------------------------------------------------------------------

void TutorialUi_Manager::StartGame() {
    if (isTutorialStep) {
        // The flag goes down before the script advances, so the start button's listener is already
        // closed while the script fades to its next step.
        isTutorialStep = false;
        if (TutorialManager* t = tutorialManager.Get()) t->NextStep();
    }
    // The camera flight starts here and runs alongside the screen's fade; neither waits for the
    // other.
    ChangeCamera(CustomCameraType::Best);
    if (Level_Manager* lm = level_Manager.Get()) lm->HideSetUpMarks();
    // Any earlier run is stopped first, so two routines cannot both fade the screen and begin the
    // battle.
    StopRoutine("StartGame_CR");
    StartRoutine("StartGame_CR", StartGame_CR());
}

Routine TutorialUi_Manager::StartGame_CR() {
    TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get();
    CanvasGroup* fade = gui ? gui->thisFadeGroup : nullptr;
    if (fade) {
        fade->SetAlpha(1.0f);
        // Input is cut at the start of the fade so the set-up widgets cannot be used while they
        // disappear.
        fade->interactable = false;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        if (fade) fade->SetAlpha(Lerp(1.0f, 0.0f, t));
        // `t` is the finished share of the fade: a frame of 0.05 s adds 0.1, so the alpha goes 1,
        // 0.9, 0.8 and so on. The loop can end a little above alpha 0, and the panel is then
        // switched off outright.
        t += world().clock().deltaTime() / kSetUpFade;
        co_await NextFrame{};
    }
    gui = tutorialSetUpArmy_Gui.Get();
    if (gui) screen::SetActive(gui->thisPanel, false);
    screen::SetActive(setUpTouchLayer.Get(), false);
    screen::SetActive(setUpJoystickLayer.Get(), false);
    // The holder also carries the instruction panels and the skip button: it stays up.
    if (fade) {
        // The group gets its alpha and input back so that whatever else it covers is visible and
        // usable during the battle.
        fade->SetAlpha(1.0f);
        fade->interactable = true;
    }
    StartGameMode();
    // `gc` is read only now, after StartGameMode may have replaced it with the battle world's
    // controller.
    if (GameController* g = gc.Get()) g->Begin();
}

void TutorialUi_Manager::StartGameMode() {
    Level_Manager* lm = level_Manager.Get();
    if (!lm || lm->gameMode != GameMode::Tutorial) return;
    // The old entries are cleared before the two spawns, because the loop below writes every
    // registered unit into the battle file.
    lm->ResetBotList();
    lm->ResetLevelsArmy();
    lm->SpawnPlayerArmy();
    lm->SpawnTutorialArmy();
    // Without the callback the units stay in this world, and the controller already in `gc` runs
    // the battle.
    if (!openBattle) {
        lm->FinalizeBotList();
        return;
    }
    // The registry becomes the battle file; the battle is fought in a world of its own.
    sim::LevelBattleFile file;
    file.battle.seed = seed;
    file.battle.environment = std::nullopt;  // the plain field
    for (const auto& [name, info] : lm->bots) {
        // Only x and z go into the file; the height is not carried over.
        const Vector3 p = info->unitObject->transform().position();
        const sim::PlacedUnit unit{info->armyInspector ? info->armyInspector->army : Army::None, p.x, p.z, info->statsLvL};
        (info->isPlayer ? file.battle.blue : file.battle.red).push_back(unit);
        // The set-up copy is hidden because its counterpart fights in the battle world.
        info->unitObject->SetActive(false);
    }
    // The registry is cleared only after the loop, which still reads its entries.
    lm->ResetBotList();
    battleFile = file;
    if (GameController* battle = openBattle(file)) {
        // The new controller gets the same tutorial links that the scene gave its own, and `gc`
        // then points to it. If opening fails, `gc` stays unchanged.
        battle->isTutorial = true;
        battle->tutorialManager = tutorialManager;
        battle->ui_Manager = this;
        gc = battle;
    }
}

void TutorialUi_Manager::LoadMainScene() {
    // Skip pressed twice, or during the completion delay: the first load is the one that counts.
    if (mainSceneLoads > 0) return;
    // The count is raised before the load starts, so a repeated call returns at the check above.
    ++mainSceneLoads;
    if (TutorialSetUpArmy_Gui* gui = tutorialSetUpArmy_Gui.Get()) screen::SetActive(gui->loadingPanel, true);
    // A callback, if set, takes the place of the normal scene load.
    if (loadMainScene) loadMainScene();
    else world().LoadSceneAsync("MainScene");
}

// ---- cameras --------------------------------------------------------------------------------------------

float TutorialUi_Manager::GetCameraAnimationTime(Vector3 from, Vector3 to) { return Vector3::Distance(from, to) / kFlightSpeed; }

void TutorialUi_Manager::InitCameras() {
    if (Camera_Best* best = cameraBest.Get()) best->InitValues();
    if (Camera_SetupArmy* setup = cameraSetup.Get()) setup->InitValues();
}

void TutorialUi_Manager::ResetJoysticks() {
    if (Camera_Best* best = cameraBest.Get())
        if (Joystick_Single* stick = best->joystickMove.Get()) stick->Reset();
}

void TutorialUi_Manager::InitHeadCamera(Transform& anchor) { headCameraTarget = &anchor; }

void TutorialUi_Manager::ChangeCamera(CustomCameraType type) {
    // The head view is never remembered as the last camera. Going Best, Head, Setup leaves
    // lastCamera at Best, so the return to the set-up view still flies back from the battle rig.
    if (currentCamera != CustomCameraType::Head) lastCamera = currentCamera;
    currentCamera = type;
    ResetJoysticks();
    // A flight still under way is stopped, or it would go on moving the rig against the new one.
    if (GameObject* rig = cameraBestRig.Get()) world().system<TweenManager>().Kill(&rig->transform());
    Camera_Best* best = cameraBest.Get();
    Camera_SetupArmy* setup = cameraSetup.Get();
    // Both cameras lose control first; the set-up branch or the end of a flight gives it back to
    // the one in use.
    if (best) best->canPlay = false;
    if (setup) setup->canPlay = false;
    switch (type) {
        case CustomCameraType::Best:
            if (best) best->ResetEverything();
            screen::SetActive(cameraSetupRig.Get(), false);
            AnimateCameraBest();
            break;
        case CustomCameraType::Setup:
            if (setup) {
                setup->ResetEverything();
                setup->ResetCameraPosition();
            }
            // Only a return from the battle view has a flight. From elsewhere the rigs are swapped
            // at once and control returns immediately.
            if (lastCamera == CustomCameraType::Best) {
                AnimateCameraSetup();
            } else {
                screen::SetActive(cameraBestRig.Get(), false);
                if (Joystick_Single* stick = cameraSetup_JoystickMove.Get()) stick->Reset();
                if (setup) setup->canPlay = true;
                screen::SetActive(cameraSetupRig.Get(), true);
            }
            break;
        case CustomCameraType::Head:
        case CustomCameraType::Nothing:
            // The tutorial's battle keeps its battle camera: the head camera has no rig here.
            break;
    }
}

void TutorialUi_Manager::AnimateCameraBest() {
    GameObject* rigObject = cameraBestRig.Get();
    Camera_SetupArmy* setup = cameraSetup.Get();
    Transform* from = setup ? setup->cameraTrans.Get() : nullptr;
    if (!rigObject) return;
    Transform& rig = rigObject->transform();
    // The battle rig takes over the set-up camera's exact pose before it is switched on, so the
    // change of camera shows no jump.
    if (from) rig.SetPositionAndRotation(from->position(), from->rotation());
    rigObject->SetActive(true);
    // This is measured after the rig was moved, so it covers the real path. From (0, 45, -75) to
    // (0, 15, -35) the distance is 50 units, which takes about 1.67 s.
    const float duration = GetCameraAnimationTime(rig.position(), kBattlePosition);
    TweenManager& tweens = world().system<TweenManager>();
    tweens.Move(rig, kBattlePosition, duration).SetEase(Ease::OutCirc);
    // Move and turn share one duration, so the end of the turn alone can stand for the end of the
    // flight.
    tweens.Rotate(rig, kBattleEuler, duration).SetEase(Ease::OutCirc).OnComplete([this] { AnimateCameraComplete(); });
}

void TutorialUi_Manager::AnimateCameraComplete() {
    Camera_Best* best = cameraBest.Get();
    if (!best) return;
    // The stick is reset again just before control returns, after the time in which the flight was
    // running.
    if (Joystick_Single* stick = best->joystickMove.Get()) stick->Reset();
    best->canPlay = true;
}

void TutorialUi_Manager::AnimateCameraSetup() {
    GameObject* rigObject = cameraBestRig.Get();
    Camera_SetupArmy* setup = cameraSetup.Get();
    Transform* to = setup ? setup->cameraTrans.Get() : nullptr;
    // With no rig to move or no pose to reach there is no flight, and the set-up camera is given
    // control straight away.
    if (!rigObject || !to) {
        screen::SetActive(cameraSetupRig.Get(), true);
        if (setup) setup->canPlay = true;
        return;
    }
    Transform& rig = rigObject->transform();
    const float duration = GetCameraAnimationTime(rig.position(), to->position());
    TweenManager& tweens = world().system<TweenManager>();
    tweens.Move(rig, to->position(), duration).SetEase(Ease::OutCirc);
    // The rigs are swapped only when the battle rig has reached the set-up camera's pose, so both
    // views match at that moment. The set-up camera is looked up afresh because this runs long
    // after the method has returned.
    tweens.Rotate(rig, to->rotation(), duration).SetEase(Ease::OutCirc).OnComplete([this] {
        screen::SetActive(cameraBestRig.Get(), false);
        screen::SetActive(cameraSetupRig.Get(), true);
        if (Camera_SetupArmy* s = cameraSetup.Get()) s->canPlay = true;
    });
}

}  // namespace rf
