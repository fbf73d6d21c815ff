/*
 * Registers the function that builds the tutorial scene. It creates the managers, the field, the
 * battle camera rig and the set-up objects, attaches the set-up screen from its layout, and then
 * links them all to the screen controller and the step script. The order matters: the touch panel,
 * set-up camera and joystick can be looked up only after AddSetupArmyObjects, and the script gets
 * its panels only after the layout is bound. Last, it gives the screen controller the callback
 * that opens the battle world.
 */
#include "tutorial/TutorialScene.h"

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "battle/PhysicsLayers.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/Joystick_Single.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "core/Quaternion.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/BattleWorldLink.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/MainScene.h"
#include "screens/SetupArmyObjects.h"
#include "screens/layout/HolderLayouts.h"
#include "tutorial/TutorialFile.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSetUpArmy_Gui.h"
#include "tutorial/TutorialUi_Manager.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {

// TutorialUi_Manager.cpp holds the same pose as the end of its camera flight, so the two pairs of
// constants have to change together.
const Vector3 kBattlePosition{0.0f, 15.0f, -35.0f};
const Vector3 kBattleEuler{30.0f, 0.0f, 0.0f};
constexpr const char* kHolder = "TutorialSetUpArmy_Gui";

// Creates an object with one T on it. Name and tag are separate parameters because lookups by tag
// may expect another word than the object's name, as for the screen controller below.
template <class T>
T& Manager(World& world, const char* name, const char* tag) {
    GameObject& go = world.CreateObject(name);
    go.SetTag(tag);
    return go.AddComponent<T>();
}

// A label the layout did not bind is null and is skipped.
void PutText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

// The set-up screen's holder and its information panel, bound to the layout.
TutorialSetUpArmy_Gui* AttachHolder(World& w, const TutorialSceneSettings& settings, InfoPanel_Manager*& info) {
    HolderLayouts layouts;
    const std::string_view names[] = {kHolder};
    layouts.Load(w, settings.dataDir, names);
    HolderLayout* layout = layouts.Find(kHolder);
    TutorialSetUpArmy_Gui* gui = nullptr;
    // Without a root in the layout the function returns null and leaves `info` as the caller set
    // it, so the scene is built without a set-up screen.
    if (layout && layout->root) {
        gui = &layout->root->AddComponent<TutorialSetUpArmy_Gui>();
        LayoutBinder b = layouts.Binder(kHolder);
        gui->Bind(b);
        // Both components sit on the same root, and each is bound through its own binder for the
        // same holder.
        info = &layout->root->AddComponent<InfoPanel_Manager>();
        LayoutBinder bi = layouts.Binder(kHolder);
        info->Bind(bi);
    }
    // This is written on success as well, so whatever the caller's string held before is replaced.
    if (settings.error) *settings.error = layouts.error();
    return gui;
}

}  // namespace

void RegisterTutorialScene(World& world, GameContent& content, const TutorialSceneSettings& settings) {
    // The builder copies `settings` but refers to `content`. The tutorial and error pointers
    // inside the copy still point to the caller's objects, which must therefore exist whenever the
    // scene is built.
    world.RegisterScene("TutorialScene", {[&content, settings](World& w) {
        SetUpPhysicsLayers(w.system<PhysicsWorld>());
        auto& audio = Manager<Audio_Manager>(w, "Audio_Manager", "Audio_Manager");
        // The hubs and the army manager find the screen controller by the main flow's tag.
        auto& ui = Manager<TutorialUi_Manager>(w, "TutorialUi_Manager", "Ui_Manager");
        auto& script = Manager<TutorialManager>(w, "TutorialManager", "TutorialManager");

        AddBattleGround(w);  // a plain field: no environment

        // The battle camera rig, off until the battle starts.
        GameObject& rig = w.CreateObject("CameraBestRig");
        // The camera is a child of the rig, so moving the rig, as the flights in
        // TutorialUi_Manager do, carries the camera along.
        GameObject& camObject = w.CreateObject("Main Camera", &rig.transform());
        camObject.SetTag("MainCamera");
        camObject.AddComponent<Camera>();
        rig.transform().SetPositionAndRotation(kBattlePosition, Quaternion::Euler(kBattleEuler));
        auto& best = rig.AddComponent<Camera_Best>();
        best.minBounds = {-90.0f, 3.0f, -90.0f};
        best.maxBounds = {90.0f, 60.0f, 90.0f};
        best.speed = 12.0f;
        rig.SetActive(false);

        // This controller belongs to the set-up world. When a battle world opens, StartGameMode
        // puts the tutorial links on that world's controller and points ui.gc to it instead.
        auto& gc = Manager<GameController>(w, "GameController", "GameController");
        gc.ui_Manager = &ui;
        gc.tutorialManager = &script;
        gc.isTutorial = true;
        gc.cameraShake = &rig.transform();
        auto& lm = Manager<Level_Manager>(w, "Level_Manager", "Level_Manager");
        lm.roster = &content.roster;
        lm.gc = &gc;
        lm.bossesNumber = 0;
        lm.ui_Manager = &ui;
        lm.audio_Manager = &audio;
        gc.level_Manager = &lm;
        const TutorialContent* tutorial = settings.tutorial;
        // Without tutorial content the scene is still built: the unit limit and the seed keep
        // their defaults, and the labels keep the layout's own text.
        if (tutorial) {
            lm.tutorialArmyNumber = tutorial->tutorialArmyNumber;
            // The list is replaced by this single level.
            lm.LevelsValues = {tutorial->level};
            ui.seed = tutorial->seed;
        }
        SetupArmySettings placing;
        placing.placing = true;
        AddSetupArmyObjects(w, lm, gc, placing);
        lm.SetEnemyQuad(false);

        // Each object is reached through the one before it, so a missing touch panel leaves all
        // three null. The uses below check for that.
        TouchPanel_SetupArmy* touch = lm.touchPanel.Get();
        Camera_SetupArmy* setup = touch ? touch->cameraSetupArmy.Get() : nullptr;
        Joystick_Single* stick = setup ? setup->joystickMove.Get() : nullptr;
        if (touch) {
            // The step script lifts these blocks one at a time: camera control in step 0, zooming
            // in step 1 and placing in step 2.
            touch->blockPutArmy = true;
            touch->blockZoom = true;
            touch->tutorialManager = &script;
        }
        if (stick) stick->tutorialManager = &script;
        if (setup) setup->canPlay = false;

        InfoPanel_Manager* info = nullptr;
        TutorialSetUpArmy_Gui* gui = AttachHolder(w, settings, info);
        // The toggle is handed over only if the layout has one; otherwise the army manager's
        // reference stays as it was.
        if (gui && gui->AutoAction_Toggle) lm.AutoAction_Toggle = gui->AutoAction_Toggle;
        if (info) {
            info->audio_Manager = &audio;
            info->time = ui.time;
        }
        lm.infoPanel_Manager = info;

        ui.level_Manager = &lm;
        ui.audio_Manager = &audio;
        ui.gc = &gc;
        ui.tutorialSetUpArmy_Gui = gui;
        ui.tutorialManager = &script;
        ui.cameraSetup = setup;
        ui.cameraBest = &best;
        ui.cameraSetup_JoystickMove = stick;
        ui.cameraSetupRig = setup ? &setup->gameObject() : nullptr;
        ui.cameraBestRig = &rig;
        ui.infoPanel_Manager = info;
        // The root is stored rather than the panel itself, so switching the layer off after the
        // set-up fade hides everything under that root.
        if (touch) ui.setUpTouchLayer = &touch->transform().root()->gameObject();
        if (stick) ui.setUpJoystickLayer = &stick->transform().root()->gameObject();

        script.uimanager = &ui;
        script.camera_SetupArmy = setup;
        script.joystick_Single = stick;
        script.touchPanel_SetupArmy = touch;
        // Without the holder the script keeps empty references and runs its steps without showing
        // panels.
        if (gui) {
            script.canvasGroup = gui->tutorialPanels;
            script.joystickPanel = gui->joystickPanel;
            script.joystickSteamPanel = gui->joystickSteamPanel;
            script.zoomPanel = gui->zoomPanel;
            script.zoomSteamPanel = gui->zoomSteamPanel;
            script.putArmyPanel = gui->putArmyPanel;
            script.startBattlePanel = gui->startBattlePanel;
            script.completedPanel = gui->completedPanel;
            script.freeLookPanel = gui->freeLookPanel;
            script.freeLookSteamPanel = gui->freeLookSteamPanel;
            if (tutorial) {
                const TutorialTexts& t = tutorial->texts;
                PutText(gui->joystick_Txt, t.joystick);
                // This is the one text with two versions, picked by whether a mouse wheel zooms.
                PutText(gui->zoom_Txt, settings.desktop ? t.zoomDesktop : t.zoom);
                PutText(gui->putArmy_Txt, t.putArmy);
                PutText(gui->startBattle_Txt, t.startBattle);
                PutText(gui->freeLook_Txt, t.freeLook);
                PutText(gui->completed_Txt, t.completed);
            }
        }

        // The battle world: built from the placement's file, it reports to this scene.
        GameObject& linkObject = w.CreateObject("BattleWorldLink");
        auto& link = linkObject.AddComponent<BattleWorldLink>();
        link.content = &content;
        link.audio_Manager = &audio;
        // The callback refers to `link` and `ui`, both components of this world, and is stored in
        // `ui` itself. It must not be copied to anything that outlives the scene.
        ui.openBattle = [&link, &ui](const sim::LevelBattleFile& file) -> GameController* {
            std::string error;
            GameController* battle = link.Open(file, error);
            // The battle world's shared managers get this scene's screen controller, so that units
            // fighting there can reach it. This is done whenever a battle world exists, whatever
            // Open returned.
            if (World* bw = link.battleWorld()) bw->system<SharedManagers>().uiManager = &ui;
            // A failed start is logged and null is returned, which StartGameMode checks before it
            // touches the controller.
            if (!battle) ui.world().log().Write("TutorialScene: cannot start the battle: " + error);
            return battle;
        };
    }});
}

}  // namespace rf
