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
#include "tools/sim/SimSession.h"

namespace rf {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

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
    out.tutorial = std::move(tutorial.content);
    out.levels = std::move(levels.levels);
    out.bosses = std::move(shop.bosses);
    return true;
}

MainGame::MainGame(GameContent& content, MainGameSettings settings) : content_(content), settings_(std::move(settings)) {
    // Troops are placed at their stored stat levels.
    content_.roster.BindPreferences(settings_.prefs);
    MainSceneSettings scene;
    scene.levels = settings_.levels;
    scene.bosses = settings_.bosses;
    scene.now = settings_.now;
    scene.setupArmy.placing = true;
    scene.mainWorld.on = true;
    // The main world loads every design in the background for the set-up screen.
    scene.environments.loadAll = true;
    scene.mainWorld.dataDir = GameContent::DefaultDataDir();
    scene.mainWorld.log = settings_.log;
    scene.mainWorld.error = &error_;
    scene.mainWorld.literals = &literals_;
    main_ = std::make_unique<sim::SimSession>(content_, settings_.seed, settings_.log, [this](World& w) {
        if (settings_.prefs) w.SetPreferences(settings_.prefs);
        w.system<UiSystem>().SetScreenSize(settings_.screen);
        if (settings_.attach) {
            settings_.attach(w);
        } else {
            GameObject& pump = w.CreateObject("InputPump");
            pump.AddComponent<InputPump>();
            w.DontDestroyOnLoad(pump);
        }
        if (settings_.host) w.system<HostLink>().SetHost(settings_.host);
    }, scene);
    ++frames_;  // the start-up frame
    if (!main_->ok() && error_.empty()) error_ = main_->error();
    if (!error_.empty()) return;
    FindMainScene();
    if (!ui_ || !link_) {
        error_ = "the main world has no screen flow manager";
        return;
    }
    if (settings_.tutorial) {
        TutorialSceneSettings tutorial;
        tutorial.dataDir = GameContent::DefaultDataDir();
        tutorial.tutorial = settings_.tutorial;
        RegisterTutorialScene(main_->world(), content_, tutorial);
    }
}

void MainGame::FindMainScene() {
    if (ui_) return;
    GameObject* uiObject = main_->world().FindWithTag("Ui_Manager");
    ui_ = uiObject ? uiObject->GetComponent<Ui_Manager>() : nullptr;
    link_ = ui_ ? ui_->battleWorldLink.Get() : nullptr;
    if (Ui_Manager* ui = ui_.Get()) ui->dataDir = settings_.dataDir;
}

BattleWorldLink* MainGame::activeLink() {
    if (BattleWorldLink* link = link_.Get()) return link;
    return main_ ? main_->world().FindObjectOfType<BattleWorldLink>() : nullptr;
}

MainGame::~MainGame() {
    if (BattleWorldLink* link = activeLink()) link->Close();
    main_.reset();
    content_.roster.BindPreferences(nullptr);
}

World& MainGame::mainWorld() { return main_->world(); }

World& MainGame::sceneWorld() {
    BattleWorldLink* link = activeLink();
    World* battle = link ? link->battleWorld() : nullptr;
    return battle ? *battle : main_->world();
}

Camera* MainGame::viewCamera() { return ui_ ? ui_->ViewCamera() : Camera::main(main_->world()); }

bool MainGame::quitRequested() const { return ui_ && ui_->quitRequested; }

void MainGame::StepFrame() {
    main_->world().StepFrame(kFrame);
    ++frames_;
    FindMainScene();
}

}  // namespace rf
