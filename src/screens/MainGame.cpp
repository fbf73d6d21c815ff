/*
 * Loads and checks the game's data, then builds the main world and drives it frame by frame. The
 * constructor registers the scenes and starts the first one; StepFrame advances the world and
 * afterwards looks for the main scene's manager and link, which the camera, world and quit queries
 * use. The scenes are given pointers to error_ and sceneLiterals_, so a failure reported during a
 * later frame stops StepFrame and makes quitRequested true.
 */
#include "screens/MainGame.h"

#include "platform/host/HostLink.h"

#include "platform/Camera.h"
#include "tutorial/TutorialScene.h"

#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "progress/BossShopFile.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/ui/UiSystem.h"
#include "screens/BattleWorldLink.h"
#include "screens/Ui_Manager.h"
#include "screens/MainScene.h"
#include "screens/StartScenes.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"

namespace rf {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

// Stops at the first failure with that loader's message. The result is filled only after all four
// files have loaded, so a false return leaves it untouched.
bool LoadGameData(GameContent& content, GameData& out, std::string& error) {
    // The levels' red units are checked against the troops' placement boxes, which a world holds.
    sim::SimSession probe(content, 1, false);
    if (!probe.ok()) {
        error = probe.error();
        return false;
    }
    LevelsLoadResult levels = LoadLevels(DefaultLevelsFile(), [&probe](Army troop, float x, float z) { return probe.PlacementBox(troop, x, z, false); });
    if (!levels.ok()) {
        error = levels.error;
        return false;
    }
    BossShopLoadResult shop = LoadBossShop(GameContent::DefaultDataDir() / "boss-shop.json");
    if (!shop.ok()) {
        error = shop.error;
        return false;
    }
    TutorialLoadResult tutorial = LoadTutorial(GameContent::DefaultDataDir() / "tutorial.json",
                                               [&probe](Army troop, float x, float z) { return probe.PlacementBox(troop, x, z, false); });
    if (!tutorial.ok()) {
        error = tutorial.error;
        return false;
    }
    HostConfigLoad host = LoadHostConfig(GameContent::DefaultDataDir() / "host.json");
    if (!host.ok()) {
        error = host.error;
        return false;
    }
    out.host = host.config;
    out.tutorial = std::move(tutorial.content);
    out.levels = std::move(levels.levels);
    out.bosses = std::move(shop.bosses);
    return true;
}

MainGame::MainGame(GameContent& content, MainGameSettings settings) : content_(content), settings_(std::move(settings)) {
    // Troops are placed at their stored stat levels.
    content_.roster.BindPreferences(settings_.prefs);
    world_ = std::make_unique<World>(settings_.seed);
    World& w = *world_;
    w.log().SetEchoToStderr(settings_.log);
    if (settings_.prefs) w.SetPreferences(settings_.prefs);
    w.system<UiSystem>().SetScreenSize(settings_.screen);
    if (settings_.attach) {
        settings_.attach(w);
    } else {
        GameObject& pump = w.CreateObject("InputPump");
        pump.AddComponent<InputPump>();
        // The pump must outlive the scene changes from health to MainScene, or input would stop.
        w.DontDestroyOnLoad(pump);
    }
    if (settings_.host) w.system<HostLink>().SetHost(settings_.host);
    DataErrors errors;
    if (!content_.BuildTroopTemplates(w, errors)) {
        // Returning here leaves a world with no scene registered; the error keeps StepFrame from
        // running it.
        error_ = errors.lines.empty() ? "troop templates cannot be built" : errors.lines.front();
        return;
    }

    // The shipped data's folder; settings_.dataDir is the player's and goes to Ui_Manager in
    // FindMainScene.
    const std::filesystem::path dataDir = GameContent::DefaultDataDir();
    MainSceneSettings scene;
    scene.levels = settings_.levels;
    scene.bosses = settings_.bosses;
    scene.now = settings_.now;
    scene.setupArmy.placing = true;
    scene.mainWorld.on = true;
    // The main world loads every design in the background for the set-up screen.
    scene.environments.loadAll = true;
    scene.mainWorld.dataDir = dataDir;
    scene.mainWorld.log = settings_.log;
    scene.mainWorld.error = &error_;
    scene.mainWorld.literals = &sceneLiterals_;
    scene.mainWorld.host = settings_.hostConfig;
    scene.mainWorld.drawPortraits = [this] {
        // Refreshed first, so the drawer receives the main scene's texts along with the start
        // scenes'.
        UpdateLiterals();
        if (settings_.prepareDrawing) settings_.prepareDrawing(literals_);
    };
    RegisterMainScene(w, content_, scene);
    RegisterStartScenes(w, {dataDir, settings_.hostConfig, &error_});
    startLiterals_ = StartScenesLiterals(dataDir);
    UpdateLiterals();
    if (settings_.tutorial) {
        TutorialSceneSettings tutorial;
        tutorial.dataDir = dataDir;
        tutorial.tutorial = settings_.tutorial;
        RegisterTutorialScene(w, content_, tutorial);
    }
    // This first frame is counted, so frames() is already 1 once the constructor has succeeded.
    w.LoadScene("health");
    w.StepFrame(kFrame);  // the health scene's first frame
    ++frames_;
}

void MainGame::UpdateLiterals() { literals_ = startLiterals_ + sceneLiterals_; }

void MainGame::FindMainScene() {
    // Does nothing while a found manager is still alive or another scene is active.
    if (ui_ || !world_ || world_->activeSceneName() != "MainScene") return;
    GameObject* uiObject = world_->FindWithTag("Ui_Manager");
    ui_ = uiObject ? uiObject->GetComponent<Ui_Manager>() : nullptr;
    link_ = ui_ ? ui_->battleWorldLink.Get() : nullptr;
    if (Ui_Manager* ui = ui_.Get()) ui->dataDir = settings_.dataDir;
    // An error already recorded is kept.
    if ((!ui_ || !link_) && error_.empty()) error_ = "the main world has no screen flow manager";
}

// Outside the main scene link_ is empty, so the world is searched, which finds the tutorial's
// link.
BattleWorldLink* MainGame::activeLink() {
    if (BattleWorldLink* link = link_.Get()) return link;
    return world_ ? world_->FindObjectOfType<BattleWorldLink>() : nullptr;
}

// The battle is closed while the main world still exists. The roster belongs to content_, which
// outlives this object, so its pointer to the preference store is cleared last.
MainGame::~MainGame() {
    if (BattleWorldLink* link = activeLink()) link->Close();
    world_.reset();
    content_.roster.BindPreferences(nullptr);
}

World& MainGame::mainWorld() { return *world_; }

World& MainGame::sceneWorld() {
    BattleWorldLink* link = activeLink();
    World* battle = link ? link->battleWorld() : nullptr;
    return battle ? *battle : *world_;
}

// Without a manager, as in the start scenes, the main world's own camera is used.
Camera* MainGame::viewCamera() { return ui_ ? ui_->ViewCamera() : Camera::main(*world_); }

bool MainGame::quitRequested() const { return !error_.empty() || (ui_ && ui_->quitRequested); }

void MainGame::StepFrame() {
    if (!world_ || !error_.empty()) return;
    world_->StepFrame(kFrame);
    ++frames_;
    FindMainScene();
    // Lengths tell when a scene has added texts: with 400 start characters and 0 scene ones,
    // growth to 900 makes 400 differ from 1300 and rebuilds the string.
    if (literals_.size() != startLiterals_.size() + sceneLiterals_.size()) UpdateLiterals();
}

}  // namespace rf
