#pragma once
// Runs a checked play script against a game. Pointer, wheel and key steps are queued into the
// shown world's InputSystem as the devices would report them and each event runs one frame; a tap
// runs on until its delayed placement request has run; clicks and toggles tap the element's
// centre with finger 0 (press, frame, release, frame), so whatever covers it takes the tap;
// `wait S` runs round(S x 60) frames (real seconds: a battle at 4x runs four battle frames in
// each); `waitFor` runs frames until the element would take a tap;
// a dump runs none, nor does `screenshots`, which prints its pictures' line. The `start` step runs the battle it starts to its end; a start by a click or a
// key runs frames as usual. When the game asks to quit, the run ends after that step.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "tools/sim/PlayScript.h"

namespace rf {

class PreferenceStore;
class World;

namespace sim {

class PlayGame;
struct PlayElement;

struct PlayRunSettings {
    double maxSeconds = 600.0;
    // Writes `label`.png of what the game shows; null: no pictures.
    std::function<bool(PlayGame& game, const std::string& label, std::string& error)> picture;
    // Takes the store pictures of what the game shows into `folder` (made already) and gives their
    // line (`{"pictures": [...]}`); false with `error` when a picture cannot be made. Null: the
    // step fails.
    std::function<bool(PlayGame& game, const std::string& folder, std::string& line, std::string& error)> screenshots;
    // The stored keys the dumps list; may be null.
    const PreferenceStore* prefs = nullptr;
    // With a recording host: the calls made to it since the last dump ("changeState(1)"), which
    // each dump lists as "hostCalls"; null: no host.
    std::function<std::vector<std::string>()> hostCalls;
};

class PlayRunner {
public:
    PlayRunner(PlayGame& game, PlayRunSettings settings, std::ostream& out);

    // Runs the steps until the last one or a quit; false with `error` ("steps[4].click: no element
    // \"X\"") at a step that cannot run, or ("picture: ...") when a picture cannot be written.
    bool Run(const PlayScript& script, std::string& error);
    // Whether the last failure was the game's and not the script's (a picture that cannot be made).
    bool internalFailure() const { return internal_; }
    // Whether the run ended at a quit before its last step.
    bool quit() const { return quit_; }

private:
    bool RunStep(const PlayStep& step, std::string& error);
    // Screen pixels per script pixel, per axis.
    Vector2 ScriptScale() const;
    // Script pixels (origin top left, y down) to screen pixels (origin bottom left).
    Vector2 ToScreen(Vector2 pixel) const;
    // The screen point of a tap or press: its named element's centre, else its scaled point; false
    // with `error` when the element is not shown.
    bool StepPoint(const PlayStep& step, Vector2& at, std::string& error);
    void Frame();
    void Frames(int n);
    void PointerEvent(const PlayPointer& p, int action, Vector2 screen);
    bool TapElement(const PlayStep& step, std::string& error);
    // Whether the element found for `name` is shown; else false with the step's error.
    static bool ShownElement(const PlayElement& element, const std::string& path, const std::string& name, std::string& error);
    bool WaitFor(const PlayStep& step, std::string& error);

    PlayGame& game_;
    PlayRunSettings settings_;
    std::ostream& out_;
    Vector2 fingers_[2];
    Vector2 mouse_;
    bool internal_ = false;
    bool quit_ = false;
};

}  // namespace sim
}  // namespace rf
