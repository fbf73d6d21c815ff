#pragma once
// The main world's door to the battle shown: it opens a fresh battle world from a battle file,
// built exactly as `ragfield-sim battle` builds it, and runs it at the screen flow's pace (one
// frame per main-world frame at 1x, four at 4x, one every fourth at 0.25x) from the moment its
// controller's Begin() was called, never while paused. The battle world has
// no screens or cameras of its own: its controller, army manager and units report to the main
// world's screen flow, music player and head camera, and it is drawn through the main world's
// active camera.
//
// The worlds share the troop roster and the unit hub's program-wide references; both are the
// battle world's only while it steps (or is being built) and the main world's otherwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/LevelBattleFile.h"
#include "tools/sim/ResultJson.h"

namespace rf {

class Audio_Manager;
class GameContent;
class GameController;
struct LevelsContent;
class TapManager;
class Ui_Manager;
class World;

namespace sim {
class SimSession;
}

class BattleWorldLink : public Behaviour<BattleWorldLink> {
public:
    BattleWorldLink();
    ~BattleWorldLink() override;
    BattleWorldLink(const BattleWorldLink&);

    GameContent* content = nullptr;  // must outlive the link
    // Battles are fought on a battlefield design (the file's, else its level's, else Forest); off:
    // on the plain ground (the tutorial's field).
    bool onDesigns = false;
    const LevelsContent* levels = nullptr;  // the levels a file may name (must outlive the link)
    bool log = false;                // the battle's course on stderr
    Ref<Ui_Manager> ui_Manager;
    Ref<Audio_Manager> audio_Manager;
    // The battle screen's tap detector: while a battle is open it taps that battle's units.
    Ref<TapManager> battleTap;
    // Called with each battle world before its scene is built (a window connects its devices).
    std::function<void(World&)> onBattleWorld;

    // Opens the battle world of `file` (closing one still open); its controller, which becomes
    // the screen flow's `gc`, or null with `error` (a troop without a template, overlapping units).
    GameController* Open(const sim::LevelBattleFile& file, std::string& error);
    GameController* Open(const sim::BattleFile& file, std::string& error);
    // Back to the main world alone: the screen flow's `gc` is the main world's controller again.
    void Close();
    bool isOpen() const { return session_ != nullptr; }
    World* battleWorld();
    // The file of the battle open, or of the last one.
    const sim::LevelBattleFile& battleFile() const { return file_; }
    // The battle's result as `ragfield-sim battle` prints it ("Running" while it goes on).
    sim::BattleOutcome Outcome() const;
    bool finished() const;
    // Battle frames run so far.
    uint64_t frames() const;

    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    void Awake() override;
    // One battle frame (see above).
    void Update() override;
    void OnDestroy() override;

private:
    // The roster's templates become the battle world's or the main's.
    void UseBattleWorld();
    void UseMainWorld();
    // Battle frames per main-world frame now (1 without a screen flow).
    float Pace() const;
    void PointTap(World* units, GameController* gc);

    std::unique_ptr<sim::SimSession> session_;
    sim::LevelBattleFile file_;
    Ref<GameController> mainController_;
    std::vector<Ref<GameObject>> mainTemplates_, battleTemplates_;
    bool paused_ = false;
    bool begun_ = false;
    double owed_ = 0.0;  // battle frames due and not yet run
};

}  // namespace rf
