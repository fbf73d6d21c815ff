#pragma once
// The placement sandbox, shared by the window and `ragfield-sim play` (temporary until the screen
// flow): Custom mode with a seed, in three states.
// - Placing: the placement world (the battle scene, the set-up camera, the touch panel, the set-up
//   screen and the sandbox panel); the player places both armies.
// - Battle: start checks the armies as the set-up screen does, spawns them, turns the units of the
//   battle registry into a battle file (the sandbox seed, each unit's stat level), takes them off
//   the field and runs that file in a fresh battle world, exactly as `ragfield-sim battle` runs
//   it, so the result depends only on the file.
// - Over: the battle world shows its result and the retry button; retry returns to Placing and
//   puts the last battle's armies back.
// Actions that switch worlds (start, retry) asked for during a frame run after that frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "screens/SandboxState.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"

namespace rf {

class Battle_Gui;
class Camera_SetupArmy;
class Ui_Manager;
class GameContent;
class Level_Manager;
class PreferenceStore;
class Sandbox_Gui;
class SandboxSetUp_Gui;
class World;

namespace sim {
class SimSession;
}

struct SandboxSettings {
    uint32_t seed = 1;
    Vector2 screen{1280.0f, 720.0f};
    std::filesystem::path dataDir;       // holds battles/; empty: there is no data folder
    PreferenceStore* prefs = nullptr;    // the stored keys (must outlive the sandbox); may be null
    bool log = false;
    // Connects each new world to the device side before its scene is built (the window attaches
    // it; play makes an input pump). Null: an input pump is made.
    // Called again with the placement world when it is shown again after a battle, before the
    // battle world is destroyed.
    std::function<void(World&)> attach;
    // Called with each battle world once its scene and screen are built, before the battle begins
    // (the window adds its free camera there).
    std::function<void(World&)> onBattleWorld;
};

class PlacementSandbox {
public:
    PlacementSandbox(GameContent& content, SandboxSettings settings);
    ~PlacementSandbox();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    SandboxState state() const { return state_; }
    // The world on screen: the placement world while Placing, the battle world after.
    World& shownWorld();
    World& placementWorld();
    World* battleWorld();
    Level_Manager& levelManager() { return *lm_; }
    SandboxSetUp_Gui& setUpGui() { return *setUp_; }
    Sandbox_Gui& sandboxGui() { return *sandboxGui_; }
    Battle_Gui* battleGui() { return battleGui_; }
    uint32_t seed() const { return seed_; }
    // The seed the next battle runs with (a loaded file brings its own).
    void SetSeed(uint32_t seed);
    // Frames run so far, all worlds together.
    uint64_t frames() const { return frames_; }
    const std::filesystem::path& dataDir() const { return settings_.dataDir; }

    // One frame of the shown world (1/60 s), then any start or retry it asked for.
    void StepFrame();
    // Runs the battle shown until it is over or `maxSeconds` of battle time have passed.
    void RunBattle(double maxSeconds);
    bool battleRunning() const;
    // The result of the last battle run, as `ragfield-sim battle` prints it (none before one).
    const std::optional<sim::BattleOutcome>& lastOutcome() const { return outcome_; }

    // What the buttons do (start and retry wait for the end of a frame when asked during one).
    void RequestStart();
    void RequestRetry();
    void Reset();
    void Mirror();
    // A line or a block of the selected troop between two screen points (count 0: as many as fit).
    void PlaceGroup(bool block, Vector2 from, Vector2 to, int count);
    // A touch is waiting out its delay before its first placement request.
    bool placementRequestPending() const;
    // Interface sounds played since the last call, oldest first.
    std::vector<std::string> TakeSounds();
    // export_Btn and F5: `<data folder>/battles/battle-N.json`, the path shown in message_Txt.
    void ExportToDataFolder();
    // The placement's battle file while Placing, else the file of the battle shown.
    sim::BattleFile CurrentFile() const;
    bool Export(const std::string& path, std::string& error);
    // Loads a battle file into the placement (checked as `battle` checks it); false with `error`.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, const std::string& source, std::string& error);
    // Shown in message_Txt.
    void ShowMessage(const std::string& text);
    // Called with each path the export buttons wrote (the window prints it).
    std::function<void(const std::string& path)> onExported;

    // Every text the sandbox may show, for a font atlas made before they appear.
    static std::string AllTexts(const GameContent& content);

private:
    std::unique_ptr<sim::SimSession> NewSession(uint32_t seed);
    void BuildPlacementScreen();
    void Start();
    void Retry();
    void BackToPlacement();
    void ResetPlaceRemoveBtn();
    Ui_Manager& Ui();
    void RefreshTexts();
    void AfterFrame();

    GameContent& content_;
    SandboxSettings settings_;
    std::string error_;
    SandboxState state_ = SandboxState::Placing;
    uint32_t seed_ = 1;
    uint64_t frames_ = 0;
    std::unique_ptr<sim::SimSession> placement_, battle_;
    std::optional<sim::BattleFile> battleFile_;
    std::vector<Ref<GameObject>> placementTemplates_;  // the roster's troop templates in the placement world
    std::optional<sim::BattleOutcome> outcome_;
    Level_Manager* lm_ = nullptr;
    Camera_SetupArmy* camera_ = nullptr;
    SandboxSetUp_Gui* setUp_ = nullptr;
    Sandbox_Gui* sandboxGui_ = nullptr;
    Battle_Gui* battleGui_ = nullptr;
    bool startAsked_ = false, retryAsked_ = false;
};

}  // namespace rf
