#pragma once
// What `ragfield-sim play` drives: the game behind the script's devices. The runner queues input
// into the shown world, steps frames and reads what the dumps print through this interface only,
// so the same steps drive whichever game is built behind it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomCameraType.h"
#include "core/Vector2.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/ResultJson.h"

namespace rf {

class Camera;
class Level_Manager;
class World;

namespace sim {

class PlayGame {
public:
    virtual ~PlayGame() = default;

    // The world on screen, which takes the script's input and is drawn in pictures.
    virtual World& shownWorld() = 0;
    // One frame (1/60 s) of the game.
    virtual void StepFrame() = 0;
    // Frames run so far, all worlds together.
    virtual uint64_t frames() const = 0;
    // What a picture shows: this world's scene from this camera (none: the sky), under the
    // shown world's interface.
    virtual World& sceneWorld() = 0;
    virtual Camera* viewCamera() = 0;
    // The game asked to quit (Back on the main menu).
    virtual bool quitRequested() const = 0;

    // ---- battle ----
    // Starts the battle as the start button does (after the current frame).
    virtual void RequestStart() = 0;
    virtual bool battleRunning() const = 0;
    // Runs the battle shown until it is over or `maxSeconds` of battle time have passed.
    virtual void RunBattle(double maxSeconds) = 0;
    // The result of the last battle run, as `ragfield-sim battle` prints it (none before one).
    virtual const std::optional<BattleOutcome>& lastOutcome() const = 0;

    // ---- placement ----
    // A touch is waiting out its delay before its first placement request.
    virtual bool placementRequestPending() const = 0;
    // A line or a block of the selected troop between two screen points (count 0: as many as fit).
    virtual void PlaceGroup(bool block, Vector2 from, Vector2 to, int count) = 0;
    // The placement's battle file while placing, else the file of the battle shown.
    virtual BattleFile CurrentFile() const = 0;
    virtual bool Export(const std::string& path, std::string& error) = 0;
    virtual bool Load(const std::string& path, std::string& error) = 0;

    // ---- what a dump prints ----
    // The names of the screens' layers among the root canvases (the others are the field's touch
    // layers and such); null: every root canvas is a screen.
    virtual const std::vector<std::string>* screenNames() const { return nullptr; }
    // The screen's name: what the Back key would act on.
    virtual std::string screenName() const = 0;
    // The army manager whose budgets a dump prints; null: none (the budgets print null).
    virtual Level_Manager* levelManager() = 0;
    virtual CustomCameraType cameraType() = 0;
    // Battle frames per frame of the game now (the battle screen's pace; 1 elsewhere).
    virtual float pace() const { return 1.0f; }
    // The player's gems; none when the game keeps no gems.
    virtual std::optional<int32_t> gems() const = 0;
    // Interface sounds played since the last call, oldest first.
    virtual std::vector<std::string> TakeSounds() = 0;
};

}  // namespace sim
}  // namespace rf
