#pragma once
// The referee of a battle, one per battle scene (tagged "GameController"). It is handed the
// registry of the coming battle's units; from Begin on it keeps every living unit's nearest
// living enemy up to date, counts the dead of both sides, decides when the battle is over and
// with which result (told from the user's side), ends battles in which only immobile units are
// left out of each other's reach, and serves the units: lookup by name, living counts, the
// distance measure, the playable bounds, camera shakes and the head camera hand-over.
//
// Timed routines (game-clock seconds, held while the game is paused):
//   "UpdateBotDistances"  the nearest-enemy sweep: the first sweep whole inside Begin, then at
//                         most 100 pair evaluations per frame, one idle frame between sweeps;
//                         both sides' units come round at an even pace within a sweep. Above
//                         kPairSweepLimit registered pairs (54 v 54), where such a sweep would
//                         take seconds, the grid sweep (TargetSweep) refreshes every unit's
//                         record within each 0.4 s of game time instead;
//   "AutoGameOver"        2 s after a Begin with an empty side, the game over;
//   "DelayGameOver"       2 s after the last death of a wiped-out side, restarted by each death;
//   "DestroyStationary_CR" 2 s after only out-of-reach immobile units are left, kills them all.
//
// The registry belongs to the army manager and must outlive the battle (or be replaced by the
// next SetupLevel); the two side lists are the controller's own, and it alone writes the
// nearest-enemy records, which live in place in each BotInfo (a new target replaces the record).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/BattleResult.h"
#include "battle/FlyHeatMap.h"
#include "battle/TargetSweep.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "units/BotRegistry.h"

namespace rf {

class Audio_Manager;
class BasicPoolManager;
class BotInfo;
class BotMovement;
class CrossPoolManager;
class Level_Manager;
class TutorialManager;
class Transform;
class ScreenController;

class GameController : public Behaviour<GameController> {
public:
    // Scene references.
    Ref<ScreenController> ui_Manager;
    Ref<Level_Manager> level_Manager;  // its isPlayer, IsProfile and IsBalance are read
    Ref<BasicPoolManager> poolManager_ArrowBow;
    Ref<BasicPoolManager> poolManager_BulletCannon;
    Ref<BasicPoolManager> poolManager_BulletCatapult;
    Ref<CrossPoolManager> crossPoolManager;
    Ref<Transform> cameraShake;  // camera rig turned by ShakeCamera

    // Scene values.
    float cameraShake_MinDistance = 5.0f;   // full strength at or below
    float cameraShake_MaxDistance = 20.0f;  // no shake beyond
    float cameraShake_MinStrength = 0.1f;   // degrees at the max distance
    float cameraShake_MaxStrength = 1.5f;   // degrees at the min distance and closer
    float bounds_x = 70.0f;                 // half-width of the playable area
    float bounds_z = 50.0f;                 // half-depth of the playable area
    float sizeX = 100.0f;                   // heat map area
    float sizeZ = 100.0f;

    // Battle state.
    std::vector<BotInfo*> player_bots;  // blue units in registry order
    std::vector<BotInfo*> enemy_bots;   // red units in registry order
    bool canPlay = false;               // the battle runs; units act only while true
    int32_t allPlayerBots = 0;
    int32_t allEnemyBots = 0;
    int32_t playerBotsDied = 0;
    int32_t enemyBotsDied = 0;
    int32_t allPlayerStationaryBots = 0;  // living stationary blue units
    int32_t allEnemyStationaryBots = 0;
    bool stationaryDestroyed = false;     // the stationary end has started in this battle
    bool stationaryUnreachable = false;   // result of the last reachability check
    Ref<Audio_Manager> audioManager;      // found at creation by tag "Audio_Manager"
    Ref<TutorialManager> tutorialManager;
    bool isTutorial = false;              // the active scene is "TutorialScene" at creation
    float blockSizeX = 0.0f, blockSizeZ = 0.0f;  // heat map cell size (an eighth)
    float halfSizeX = 0.0f, halfSizeZ = 0.0f;
    float offsetX = 0.0f, offsetZ = 0.0f;        // centre of heat map cell 0
    int32_t grid[8][8] = {};          // living enemy units on the ground per heat map cell
    std::vector<FlyHeatMap> flyHeatMap;  // the last heat map built (64 cells, densest first)
    Ref<BotMovement> lastBotCameraOnHead;

    // Observers for tools such as the headless runner; the game itself sets none. Called for
    // every death BotDied accepts, and when a battle ends (also in the developer test modes).
    std::function<void(BotInfo&)> onBotDied;
    std::function<void(BattleResult)> onGameOver;
    // Pairs compared by the targeting sweeps so far, distances measured by the grid sweep (diagnostics).
    uint64_t pairEvaluations = 0;

    // The most registered pairs (blue units times red units) the all-pairs sweep serves.
    static constexpr int64_t kPairSweepLimit = 54 * 54;

    // Creation: music player found, tutorial flag, heat map cell sizes.
    void Awake() override;

    // The registry of the coming battle: every unit made fresh, its stats applied, sorted by side.
    void SetupLevel(BotRegistry& bots);
    // Starts the battle (see the class comment for what it starts).
    void Begin();
    // Pauses or resumes every unit's looping weapon sounds.
    void Pause(bool pause);
    // Ends and clears the battle: counters zero, units reset and hidden, pools emptied.
    void ResetEverything();
    // Ends the battle now with `result`.
    void RushGameOver(BattleResult result);
    // Developer shortcuts: GameOver(Win) and GameOver(Defeat).
    void Win();
    void Lose();
    // Deactivates every registered unit's object.
    void DisableBots();
    // Red units died over red units registered; 0 when none is registered.
    float GetPercentEnemiesKilled() const;
    // Hands the head camera to the named living unit with a camera anchor.
    void PutCameraOnBot(std::string_view botName);
    // Clears the head camera mark of the unit that last had it.
    void RemoveHeadCameraFromBot();

    // The enemy of the unit's nearest-enemy record; null without record or when it is dead.
    BotInfo* GetNearestTarget(const BotInfo* unit) const;
    // A unit has just died (once per death).
    void BotDied(BotInfo* unit);
    // Movement of the registered unit of that name; null when not registered.
    BotMovement* GetBotMovement(std::string_view name) const;
    // Living units of a side (true: blue).
    int32_t GetLivingBots(bool player) const;
    // The distance measure: planar distance between the two units' distance points, plus 0.75
    // for each unit with a big body. Uses no state of a controller.
    static float CalculateDistance(const BotInfo& b1, const BotInfo& b2);
    // The heat map of the side opposite to `isPlayer` (a blue flyer gets the red units' map):
    // 64 cells, sorted by falling share with ties kept in column, then row order. Only living
    // units on the ground count; units outside the area count in the nearest edge cell.
    std::vector<FlyHeatMap>& GetFlyPath(bool isPlayer);
    // Strictly inside the playable area.
    bool IsInsideBounds(float x, float z) const;
    // Shakes the camera rig for a heavy blow at `pos`, weaker with distance; none beyond range.
    void ShakeCamera(Vector3 pos);
    // The shake strength in degrees for a blow `distance` away; none beyond the max distance.
    std::optional<float> ShakeStrength(float distance) const;

    // Keeps `toWhom`'s target unless it is gone or dead, or `who` is more than 0.1 m nearer.
    static void CheckPutClosestTarget(BotInfo& toWhom, BotInfo& who, float dist);
    // Re-measures the unit's nearest-enemy record, if it has one.
    static void SetupClosestEnemies(BotInfo& unit);
    // Sets stationaryUnreachable when every living unit is stationary and no pair is in reach.
    void CheckStationaryUnreachable();
    // Starts the stationary end.
    void DestroyStationary();
    // Ends the battle once: units frozen, then (outside the developer test modes) the game-over
    // calls or the tutorial's next step.
    void GameOver(BattleResult result);

    // The registry in use (empty before the first SetupLevel).
    const BotRegistry& bots() const;

private:
    Routine UpdateBotDistances();
    Routine UpdateBotDistancesByGrid();
    Routine AutoGameOver(BattleResult result);
    Routine DelayGameOver();
    Routine DestroyStationary_CR();
    // The result when only the blue side (true) or only the red side has units left.
    BattleResult ResultForSurvivors(bool blueLeft) const;

    BotRegistry* bots_ = nullptr;
    std::vector<BotInfo*> sweepBlue_, sweepRed_;  // the current sweep's units; grow, never shrink
    TargetSweep targetSweep_;                     // the sweep of battles above kPairSweepLimit
    const WaitSeconds wait_2s{2.0f};
};

}  // namespace rf
