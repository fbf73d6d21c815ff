#pragma once
// The game as the window runs it, as `ragfield-sim play` drives it: the main world with every
// screen from the warm-up's first frame, and the battle worlds its link opens. Input goes to the
// main world (the screens and the set-up touch live there); a battle world steps inside the main
// world's frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/DateTime.h"
#include "tools/sim/PlayGame.h"

namespace rf {

class Audio_Manager;
class BattleWorldLink;
class GameContent;
class PreferenceStore;
class Ui_Manager;
struct LevelsContent;
struct PlayersSetUp;

namespace sim {

class SimSession;

struct PlayMainWorldSettings {
    uint32_t seed = 1;
    Vector2 screen{1280.0f, 720.0f};
    std::filesystem::path dataDir;     // the player's folder: battles/ for exports; empty: none
    PreferenceStore* prefs = nullptr;  // must outlive the game
    bool log = false;
    const LevelsContent* levels = nullptr;
    const std::vector<PlayersSetUp>* bosses = nullptr;
    DateTime now{2000, 1, 1, 0, 0, 0};
};

class PlayMainWorld final : public PlayGame {
public:
    PlayMainWorld(GameContent& content, const PlayMainWorldSettings& settings);
    ~PlayMainWorld() override;

    // False with a one-line `error` when the game's own data (a layout) does not load.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Every text the layouts may show, for a font atlas made before they appear.
    const std::string& literals() const { return literals_; }

    World& shownWorld() override;
    World& sceneWorld() override;
    Camera* viewCamera() override;
    void StepFrame() override;
    uint64_t frames() const override { return frames_; }
    bool quitRequested() const override;
    void RequestStart() override;
    bool battleRunning() const override;
    void RunBattle(double maxSeconds) override;
    const std::optional<BattleOutcome>& lastOutcome() const override { return outcome_; }
    bool placementRequestPending() const override;
    void PlaceGroup(bool block, Vector2 from, Vector2 to, int count) override;
    BattleFile CurrentFile() const override;
    bool Export(const std::string& path, std::string& error) override;
    bool Load(const std::string& path, std::string& error) override;
    std::string screenName() const override;
    Level_Manager* levelManager() override { return lm_; }
    CustomCameraType cameraType() override;
    std::optional<int32_t> gems() const override;
    std::vector<std::string> TakeSounds() override;

private:
    GameContent& content_;
    PlayMainWorldSettings settings_;
    std::unique_ptr<SimSession> session_;
    std::string error_, literals_;
    Ui_Manager* ui_ = nullptr;
    Level_Manager* lm_ = nullptr;
    BattleWorldLink* link_ = nullptr;
    Audio_Manager* audio_ = nullptr;
    uint64_t frames_ = 0;
    std::optional<BattleOutcome> outcome_;
    bool wasFinished_ = false;  // the battle open had ended at the last frame
};

}  // namespace sim
}  // namespace rf
