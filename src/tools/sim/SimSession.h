#pragma once
// One headless battle: a fresh world with the battle scene, the armies placed as a battle file,
// a balance file or a profiling run asks, stepped in frames of exactly 1/60 s of game time (physics
// in steps of 0.02 s) until the battle is over or the time limit is reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Army.h"
#include "core/BattleResult.h"
#include "core/Bounds.h"
#include "screens/MainScene.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/LevelBattleFile.h"
#include "tools/sim/ResultJson.h"

namespace rf {

class GameContent;
class GameController;
class Level_Manager;
class World;

namespace sim {

class SimSession {
public:
    // Builds the world; `error` is set (and the session unusable) if the templates cannot be built.
    // `scene` sets up the battle scene (army placement for a placement world).
    SimSession(GameContent& content, uint32_t seed, bool log, const std::function<void(World&)>& beforeScene = nullptr,
               const MainSceneSettings& scene = {});
    ~SimSession();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    World& world() { return *world_; }

    // The placement box of a unit of `troop` standing at (x, 0, z) on its side; for the overlap
    // check of battle files. Troops without a template get an empty box.
    Bounds PlacementBox(Army troop, float x, float z, bool isPlayer) const;
    // A problem with the troops of a file (a troop that has no template yet), or empty.
    std::string CheckTroops(const BattleFile& file) const;
    // Everything a battle file must pass before it can run here: troops with templates, and no
    // two units whose placement boxes overlap. Empty when it may run.
    std::string CheckPlacement(const BattleFile& file) const;
    std::string CheckTroops(const BalanceFile& file) const;

    // Called after every frame of a run with the number of frames since the start (tools that
    // sample the battle as it goes, such as benchmarks).
    std::function<void(uint64_t frame)> onFrame;

    BattleOutcome RunBattle(const BattleFile& file, double maxSeconds);
    BattleOutcome RunBalance(const BalanceFile& file, double maxSeconds);
    // `troops` empty: every regular type that has a template.
    BattleOutcome RunProfile(int count, const std::vector<Army>& troops, int level, double maxSeconds);

    // Frame by frame, for a window that shows the battle: start one of the three kinds, then step
    // frames of 1/60 s until StepFrame answers false (the battle is over).
    void StartBattle(const BattleFile& file);
    // StartBattle without its last step: the armies stand and belong to the controller, but the
    // battle begins only when the caller calls controller().Begin() (the game's battle start).
    void PrepareBattle(const BattleFile& file);
    GameController& controller() { return *gc_; }
    void StartBalance(const BalanceFile& file);
    void StartProfile(int count, const std::vector<Army>& troops, int level);
    // A battle on a level, as the game starts it: the level chosen, its budgets and preview, blue
    // placed in file order, then the level's army spawned from the level data (SimLevelBattle.cpp).
    void StartLevelBattle(const LevelBattleFile& file);
    // StartLevelBattle but for the controller's Begin (see PrepareBattle).
    void PrepareLevelBattle(const LevelBattleFile& file);
    BattleOutcome RunLevelBattle(const LevelBattleFile& file, double maxSeconds);
    Level_Manager& levelManager() { return *lm_; }
    bool StepFrame();
    bool finished() const;
    // The result so far ("Running" while the battle goes on, "Timeout" with `timedOut`).
    BattleOutcome Outcome(bool timedOut = false) const;
    uint64_t frames() const { return frames_; }

private:
    void Prepare();
    void Begin(const std::function<void()>& start);
    BattleOutcome Run(double maxSeconds);

    GameContent& content_;
    std::unique_ptr<World> world_;
    GameController* gc_ = nullptr;
    Level_Manager* lm_ = nullptr;
    std::string error_;
    double begin_ = 0.0;
    double endTime_ = 0.0;
    uint64_t frames_ = 0;
    std::optional<BattleResult> result_;
    std::vector<DeathRecord> deaths_;
};

}  // namespace sim
}  // namespace rf
