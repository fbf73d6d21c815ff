#pragma once
// Runs a checked play script against the placement sandbox. Pointer, wheel and key steps are
// queued into the shown world's InputSystem as the devices would report them and each event runs
// one frame; a tap runs on until its delayed placement request has run; clicks and toggles go
// through the interface by name and run one frame; `wait S` runs round(S x 60) frames; a dump
// runs none. Whatever starts the battle (a step, a click or a key) runs it to its end.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "tools/sim/PlayScript.h"

namespace rf {

class PlacementSandbox;
class PreferenceStore;
class World;

namespace sim {

struct PlayRunSettings {
    double maxSeconds = 600.0;
    // Writes `label`.png of the shown world with its interface; null: no pictures.
    std::function<bool(World& world, const std::string& label, std::string& error)> picture;
    // The stored keys the dumps list; may be null.
    const PreferenceStore* prefs = nullptr;
};

class PlayRunner {
public:
    PlayRunner(PlacementSandbox& sandbox, PlayRunSettings settings, std::ostream& out);

    // Runs every step; false with `error` ("steps[4].click: no element \"X\"") at a step that
    // cannot run, or ("picture: ...") when a picture cannot be written.
    bool Run(const PlayScript& script, std::string& error);
    // Whether the last failure was the game's and not the script's (a picture that cannot be made).
    bool internalFailure() const { return internal_; }

private:
    bool RunStep(const PlayStep& step, std::string& error);
    // Picture pixels (origin top left, y down) to screen pixels (origin bottom left).
    Vector2 ToScreen(Vector2 pixel) const;
    void Frame();
    void Frames(int n);
    void PointerEvent(const PlayPointer& p, int action, Vector2 screen);
    void RunBattleIfStarted();

    PlacementSandbox& sandbox_;
    PlayRunSettings settings_;
    std::ostream& out_;
    Vector2 fingers_[2];
    Vector2 mouse_;
    bool internal_ = false;
};

}  // namespace sim
}  // namespace rf
