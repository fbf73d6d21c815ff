/*
 * Adapts a PlacementSandbox to the PlayGame interface by forwarding nearly every call to one
 * sandbox held by reference. The adapter keeps no state of its own, so what the sandbox does
 * outside it shows here at once. The few fixed answers stand for things this game does not report,
 * such as a gem count.
 */
#pragma once
// The placement sandbox as a game `ragfield-sim play` drives (Custom mode, no main menu).
#include "screens/PlacementSandbox.h"
#include "tools/sim/PlayGame.h"

namespace rf::sim {

class PlaySandbox final : public PlayGame {
public:
    // The sandbox is borrowed, not owned, and must outlive this object.
    explicit PlaySandbox(PlacementSandbox& sandbox) : sandbox_(sandbox) {}

    World& shownWorld() override { return sandbox_.shownWorld(); }
    // The same world as shownWorld(), so a lookup in either finds the same objects.
    World& sceneWorld() override { return sandbox_.shownWorld(); }
    Camera* viewCamera() override;
    void StepFrame() override { sandbox_.StepFrame(); }
    uint64_t frames() const override { return sandbox_.frames(); }
    bool quitRequested() const override { return false; }
    void RequestStart() override { sandbox_.RequestStart(); }
    bool battleRunning() const override { return sandbox_.battleRunning(); }
    void RunBattle(double maxSeconds) override { sandbox_.RunBattle(maxSeconds); }
    const std::optional<BattleOutcome>& lastOutcome() const override { return sandbox_.lastOutcome(); }
    bool placementRequestPending() const override { return sandbox_.placementRequestPending(); }
    void PlaceGroup(bool block, Vector2 from, Vector2 to, int count) override { sandbox_.PlaceGroup(block, from, to, count); }
    BattleFile CurrentFile() const override { return sandbox_.CurrentFile(); }
    bool Export(const std::string& path, std::string& error) override { return sandbox_.Export(path, error); }
    bool Load(const std::string& path, std::string& error) override { return sandbox_.Load(path, error); }
    std::string screenName() const override { return std::string(SandboxStateName(sandbox_.state())); }
    Level_Manager* levelManager() override { return &sandbox_.levelManager(); }
    CustomCameraType cameraType() override;
    // No value means there is no gem count, which differs from a count of 0.
    std::optional<int32_t> gems() const override { return std::nullopt; }
    std::vector<std::string> TakeSounds() override { return sandbox_.TakeSounds(); }

private:
    PlacementSandbox& sandbox_;
};

}  // namespace rf::sim
