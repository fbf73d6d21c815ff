#pragma once
// The whole game behind a window or a script: the main world (every screen, the camera rigs, the
// menu scenery, the stored progress) and, while a battle is shown, the battle world its link
// runs. One StepFrame is one main-world frame of 1/60 s; the battle world steps inside it.
//
// The main world starts in the scene "health" (the host's start-up notice, skipped on the desktop),
// then "LoadingScene", which loads "MainScene" in steps, one a frame, under its bar; the main
// scene's screens warm up and show the menu as they did when it was built at once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army/LevelsFile.h"
#include "core/Vector2.h"
#include "progress/DateTime.h"
#include "platform/Ref.h"
#include "progress/PlayersSetUp.h"
#include "tools/HostConfig.h"
#include "tutorial/TutorialFile.h"

namespace rf {

class Host;

class BattleWorldLink;
class Camera;
class GameContent;
class PreferenceStore;
class Ui_Manager;
class World;
struct LevelsContent;
struct PlayersSetUp;

// The game's shipped levels and boss table (data/levels.json, data/boss-shop.json).
struct GameData {
    LevelsContent levels;
    std::vector<PlayersSetUp> bosses;
    TutorialContent tutorial;  // data/tutorial.json
    HostConfig host;           // data/host.json
};
// False with one line naming the file and field when either cannot be loaded (exit 1).
bool LoadGameData(GameContent& content, GameData& out, std::string& error);

struct MainGameSettings {
    uint32_t seed = 1;                   // the main world's random source
    Vector2 screen{1280.0f, 720.0f};
    PreferenceStore* prefs = nullptr;    // the stored keys (must outlive the game); may be null
    std::filesystem::path dataDir;       // the player's folder: exported battles go to battles/
    const LevelsContent* levels = nullptr;                // must outlive the game
    const std::vector<PlayersSetUp>* bosses = nullptr;    // the boss table; must outlive the game
    DateTime now{2000, 1, 1, 0, 0, 0};
    bool log = false;
    // Connects a new main world to the device side before its scene is built (a window attaches
    // it). Null: an input pump is made, as for a script.
    std::function<void(World&)> attach;
    // The host the main world's calls go to, connected before its scene is built (not owned; null:
    // the desktop, no host).
    Host* host = nullptr;
    // The tutorial's content: the main menu's tutorial panel then opens the tutorial scene (must
    // outlive the game). Null: the panel's start button just closes it.
    const TutorialContent* tutorial = nullptr;
    // The host bridge's own answers off the phone (data/host.json), for every scene's bridge.
    HostConfig hostConfig;
    // Called while the main scene loads (its portraits step) with every text its screens write:
    // a drawer renders the troop portraits and takes the texts into its font atlas. Null: nothing
    // is drawn (a script without pictures).
    std::function<void(const std::string& literals)> prepareDrawing;
};

class MainGame {
public:
    MainGame(GameContent& content, MainGameSettings settings);
    ~MainGame();

    // False with error() when the game's own data cannot be loaded (a layout file names a
    // missing element, say); the game then exits 1 with that one line. A scene's layouts are
    // built when the scene loads, so this can turn false after a frame (the game then asks to
    // quit).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    World& mainWorld();
    // The main scene's screen flow and battle link; ui() and link() only while the main scene is
    // loaded. screenFlow() is null while the tutorial scene is.
    Ui_Manager& ui() { return *ui_.Get(); }
    BattleWorldLink& link() { return *link_.Get(); }
    Ui_Manager* screenFlow() { return ui_.Get(); }
    // The battle link of the scene loaded (the main scene's or the tutorial's), or null.
    BattleWorldLink* activeLink();
    // The world whose scene is shown: the battle world while one is open, else the main world.
    World& sceneWorld();
    // The camera the view is drawn from (Ui_Manager::ViewCamera).
    Camera* viewCamera();
    // Back on the main menu asked to quit, or the game's data failed to load.
    bool quitRequested() const;
    // Every text the layouts loaded so far write, for a font atlas filled before they show: the
    // start scenes' from the start, the main scene's screens' once they are built.
    const std::string& literals() const { return literals_; }

    void StepFrame();
    uint64_t frames() const { return frames_; }

private:
    GameContent& content_;
    MainGameSettings settings_;
    std::unique_ptr<World> world_;
    // Found again whenever the main scene has been loaded anew.
    void FindMainScene();
    void UpdateLiterals();
    Ref<Ui_Manager> ui_;
    Ref<BattleWorldLink> link_;
    std::string error_, literals_, startLiterals_, sceneLiterals_;
    uint64_t frames_ = 0;
};

}  // namespace rf
