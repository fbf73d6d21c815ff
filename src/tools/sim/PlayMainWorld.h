#pragma once
// The game as `ragfield-sim play` drives it: the main game (the main world with every screen from
// the warm-up's first frame, and the battle worlds its link opens) behind the script's devices.
// Input goes to the main world, where the screens and the set-up touch live; a battle world steps
// inside the main world's frame and is drawn through its camera.
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tools/sim/PlayGame.h"

namespace rf {

class Audio_Manager;
class BattleWorldLink;
class MainGame;
class PreferenceStore;
class Ui_Manager;

namespace sim {

class PlayMainWorld final : public PlayGame {
public:
    // `game` must be ok(); `prefs` (may be null) is its preference store.
    PlayMainWorld(MainGame& game, const PreferenceStore* prefs);

    World& shownWorld() override;
    World& sceneWorld() override;
    Camera* viewCamera() override;
    void StepFrame() override;
    uint64_t frames() const override;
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
    const std::vector<std::string>* screenNames() const override;
    std::string screenName() const override;
    Level_Manager* levelManager() override { return lm(); }
    CustomCameraType cameraType() override;
    float pace() const override;
    std::optional<int32_t> gems() const override;
    std::vector<std::string> TakeSounds() override;

private:
    // The managers of the scene loaded (the main scene or the tutorial's), found when asked: a
    // scene load replaces them. ui() is null in the tutorial.
    Ui_Manager* ui() const;
    bool inTutorial() const;
    BattleWorldLink* link() const;
    Level_Manager* lm() const;
    Audio_Manager* audio() const;
    void FitCameras();

    MainGame& game_;
    const PreferenceStore* prefs_;
    std::optional<BattleOutcome> outcome_;
    bool wasFinished_ = false;  // the battle open had ended at the last frame
};

}  // namespace sim
}  // namespace rf
