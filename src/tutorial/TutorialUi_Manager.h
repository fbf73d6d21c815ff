#pragma once
// The tutorial scene's reduced screen controller: one set-up screen and the battle, no pause, no
// surrender, no game-over screen, no rewards and nothing stored. On its first frame it starts the
// cameras and the set-up screen (tabs, the 14 troop toggles, place/remove, automatic action, the
// information panel, the skip button). The start button works only at the script's start step.
//
// The battle runs in a fresh battle world built from the placement's battle file (blue at level
// 2, the tutorial's red army, its seed, a plain field); that world's controller is flagged as the
// tutorial's, so its game over advances the script, and it reports its camera calls here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/CustomCameraType.h"
#include "core/Vector3.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "screens/ScreenController.h"
#include "tools/sim/LevelBattleFile.h"

namespace rf {

class Audio_Manager;
class Camera_Best;
class Camera_SetupArmy;
class GameController;
class GameObject;
class InfoPanel_Manager;
class Joystick_Single;
class Level_Manager;
class TutorialManager;
class TutorialSetUpArmy_Gui;

class TutorialUi_Manager : public Behaviour<TutorialUi_Manager, ScreenController> {
public:
    Ref<Level_Manager> level_Manager;
    Ref<Audio_Manager> audio_Manager;
    Ref<GameController> gc;  // the scene's controller, then the battle world's once it is open
    Ref<TutorialSetUpArmy_Gui> tutorialSetUpArmy_Gui;
    Ref<TutorialManager> tutorialManager;
    bool isTutorialStep = false;  // the start button starts only while true
    float tempArmyTogglesAlpha = 0.5f;
    float time = 0.25f;  // the information panel's open and close (given to its manager)
    CustomCameraType currentCamera = CustomCameraType::Setup;
    CustomCameraType lastCamera = CustomCameraType::Setup;

    // The cameras and the rest of the set-up screen.
    Ref<Camera_SetupArmy> cameraSetup;
    Ref<Camera_Best> cameraBest;
    Ref<Joystick_Single> cameraSetup_JoystickMove;
    Ref<GameObject> cameraSetupRig, cameraBestRig;
    Ref<InfoPanel_Manager> infoPanel_Manager;
    // The battlefield's touch panel and the set-up joystick: off once the battle starts.
    Ref<GameObject> setUpTouchLayer, setUpJoystickLayer;
    Ref<Transform> headCameraTarget;

    // The battle world's door: opens the battle of a file and returns its controller (null when
    // refused); without it the scene's own controller fights the battle.
    std::function<GameController*(const sim::LevelBattleFile&)> openBattle;
    uint32_t seed = 1;  // the tutorial battle's seed
    std::optional<sim::LevelBattleFile> battleFile;  // what the start made
    // Loads "MainScene" (set by the scene; the world's asynchronous load otherwise).
    std::function<void()> loadMainScene;
    int32_t mainSceneLoads = 0;  // loads started (at most one)

    void Start() override;
    // The counters follow the blue army (the army manager tells only the main scene's screens).
    void Update() override;

    // Battle start.
    void StartGame();
    void StartGameMode();
    // Leaves for the main scene; only the first call counts.
    void LoadMainScene();

    // Cameras.
    void ChangeCamera(CustomCameraType type) override;
    void InitHeadCamera(Transform& anchor) override;
    void AnimateCameraBest();
    void AnimateCameraSetup();
    void AnimateCameraComplete();
    static float GetCameraAnimationTime(Vector3 from, Vector3 to);
    void ResetJoysticks();
    void InitCameras();

    // The set-up screen's operations, as on the main set-up screen.
    void InitArmiesUIs();
    void MeleeArmyUIs(bool on) { SetTab(0, on); }
    void RangedArmyUIs(bool on) { SetTab(1, on); }
    void CavalryArmyUIs(bool on) { SetTab(2, on); }
    void HeavyArmyUIs(bool on) { SetTab(3, on); }
    void SpecialArmyUIs(bool on) { SetTab(4, on); }
    void EpicArmyUIs(bool on) { SetTab(5, on); }
    void AutoAction(bool on);
    void PlaceRemoveArmy();
    void ResetPlaceRemoveBtn();
    void SetPlaceRemoveImg(PlaceAction action) override;
    void InfoPanelAnimation();
    void ResetInfoPanel();
    void SetAvailableTexts() override;

private:
    int32_t shownUnits_ = -1;  // the blue count the counters show
    void InitSetUpScreen();
    void SetTab(int category, bool on);
    void Click();
    Routine StartGame_CR();
};

}  // namespace rf
