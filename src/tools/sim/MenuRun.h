#pragma once
// The main menu's display fight run headless: the battle scene without armies, the four menu
// fighters stood at the world's origin, stepped in frames of 1/60 s. The line counts what the
// fight did: shots launched, hit reactions, and the battle sounds each kind played.
#include <functional>
#include <memory>
#include <string>

namespace rf {
class GameContent;
class World;
}  // namespace rf

namespace rf::sim {

class SimSession;

struct MenuOutcome {
    double seconds = 0.0;
    long frames = 0;
    int arrows = 0;
    int bullets = 0;
    int hitReactions = 0;
    int swordSounds = 0;
    int arrowSounds = 0;
    int musketSounds = 0;
};

class MenuRun {
public:
    // Builds the scene and stands the fight; `error` says why it could not.
    // `attach` connects the world to a window before its scene is built (null: headless).
    explicit MenuRun(GameContent& content, bool log = false, const std::function<void(World&)>& attach = nullptr);
    ~MenuRun();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    World& world();
    // Points the scene's main camera at the fight (for pictures).
    void FrameTheFight();
    // Runs `seconds` of game time, calling `onFrame` with each frame's number.
    MenuOutcome Run(double seconds, const std::function<void(long frame)>& onFrame = nullptr);

private:
    MenuOutcome Count() const;

    std::unique_ptr<SimSession> session_;
    std::string error_;
    long frames_ = 0;
};

// {"seconds": 10, "frames": 600, "arrows": 5, "bullets": 4, "hitReactions": 12, "sounds": {"SWORD": 8, "ARROW": 5, "MUSKET": 4}}
std::string ToJsonLine(const MenuOutcome& outcome);

}  // namespace rf::sim
