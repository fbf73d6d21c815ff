/*
 * Turns each step of a play script into queued input or direct calls on the game, and runs the
 * frames in which the game takes them in. Run hands the steps in order to RunStep, which stops the
 * run at the first one that fails. Steps that point at something get a screen point first, from
 * script pixels or from a named element's centre, then go through PointerEvent and Frame. The last
 * position of both fingers and of the mouse is kept between steps, so a drag or release carries on
 * from where an earlier step left its pointer.
 */
#include "tools/sim/PlayRunner.h"

#include <nlohmann/json.hpp>

#include "platform/host/HostLink.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/JsonText.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "tools/sim/PlayDump.h"
#include "tools/sim/PlayElements.h"
#include "tools/sim/PlayGame.h"
#include "tools/sim/ResultJson.h"

namespace rf::sim {

namespace {
constexpr int kDown = 0, kMove = 1, kUp = 2;
constexpr int kMostTapFrames = 60;  // a delayed placement request runs 0.1 s after its press
}  // namespace

// The game and the output stream are held by reference and must outlive the runner; the settings
// are its own.
PlayRunner::PlayRunner(PlayGame& game, PlayRunSettings settings, std::ostream& out)
    : game_(game), settings_(std::move(settings)), out_(out) {}

Vector2 PlayRunner::ScriptScale() const {
    const Vector2 screen = game_.shownWorld().system<UiSystem>().screenSize();
    return {screen.x / static_cast<float>(kScriptWidth), screen.y / static_cast<float>(kScriptHeight)};
}

// The centre of the script pixel, scaled to the screen.
Vector2 PlayRunner::ToScreen(Vector2 pixel) const {
    // Half a pixel is added before scaling to hit the pixel's middle, and y is flipped. On a
    // screen twice the script's size, script pixel (0, 0) lands at (1, height - 1).
    const Vector2 screen = game_.shownWorld().system<UiSystem>().screenSize();
    const Vector2 scale = ScriptScale();
    return {(pixel.x + 0.5f) * scale.x, screen.y - (pixel.y + 0.5f) * scale.y};
}

// Looks the element up when the step runs, so it is found where it stands at that moment. `at` is
// written only on success.
bool PlayRunner::StepPoint(const PlayStep& step, Vector2& at, std::string& error) {
    if (step.atElement.empty()) {
        at = ToScreen(step.at);
        return true;
    }
    const PlayElement element = FindPlayElement(game_.shownWorld(), step.atElement);
    if (!ShownElement(element, step.path, step.atElement, error)) return false;
    at = element.centre;
    return true;
}

bool PlayRunner::ShownElement(const PlayElement& element, const std::string& path, const std::string& name, std::string& error) {
    if (!element.object) error = path + ": no element " + QuotedForMessage(name);
    else if (!element.drawn) error = path + ": " + QuotedForMessage(name) + " is not shown";
    // An element that was not found has `drawn` false by default, so this one flag answers for
    // both errors.
    return element.drawn;
}

// A game that has quit runs no more frames.
void PlayRunner::Frame() {
    if (!game_.quitRequested()) game_.StepFrame();
}

void PlayRunner::Frames(int n) {
    // Frame does nothing after a quit; testing here too ends a long wait at once instead of
    // counting it out.
    for (int i = 0; i < n && !game_.quitRequested(); ++i) Frame();
}
// Queues what a finger or the mouse reports, as the device side does: the left button is the
// touch kMousePointer and mouse state, the right button mouse state only.
void PlayRunner::PointerEvent(const PlayPointer& p, int action, Vector2 screen) {
    InputSystem& input = game_.shownWorld().system<InputSystem>();
    if (!p.mouse) {
        // Remembered for later drags and releases. There are two slots, so the finger must be 0 or
        // 1.
        fingers_[p.finger] = screen;
        input.QueuePointer(action == kDown ? PointerAction::Down : action == kMove ? PointerAction::Move : PointerAction::Up, p.finger,
                           screen);
        return;
    }
    mouse_ = screen;
    // The move goes in before the button, so the press or release is queued with the cursor
    // already at its point.
    input.QueueMouseMove(screen);
    if (action != kMove) input.QueueMouseButton(p.right ? 1 : 0, action == kDown);
    // A move is reported as a pointer whichever button is named, but a press or release only for
    // the left one: a right press queues a mouse move and button 1, nothing more.
    if (action == kMove || !p.right)
        input.QueuePointer(action == kDown ? PointerAction::Down : action == kMove ? PointerAction::Move : PointerAction::Up, kMousePointer,
                           screen);
}

bool PlayRunner::Run(const PlayScript& script, std::string& error) {
    quit_ = false;
    for (const PlayStep& step : script.steps) {
        // A failure returns before the quit test, so a waitFor cut short by a quit ends the run
        // with its error, while other steps that got through end it as a success.
        if (!RunStep(step, error)) return false;
        if (game_.quitRequested()) {
            quit_ = true;
            return true;
        }
    }
    return true;
}

// Finger 0 presses the element's centre and lets go there, a frame each, as a player's tap does:
// the hit test decides what takes it.
bool PlayRunner::TapElement(const PlayStep& step, std::string& error) {
    World& w = game_.shownWorld();
    const PlayElement element = FindPlayElement(w, step.name);
    if (!ShownElement(element, step.path, step.name, error)) return false;
    if (step.action == PlayAction::Toggle) {
        const Toggle* toggle = element.object->GetComponent<Toggle>();
        if (!toggle) {
            error = step.path + ": " + QuotedForMessage(step.name) + " is not a toggle";
            return false;
        }
        // A tap would flip a toggle that already has the wanted state, so none is sent; the step
        // still takes one frame.
        if (toggle->isOn() == step.on) {
            Frame();
            return true;
        }
    }
    const PlayPointer finger{};
    // The centre found before the press serves for the release too, even if the element moves in
    // the frame between.
    PointerEvent(finger, kDown, element.centre);
    Frame();
    PointerEvent(finger, kUp, element.centre);
    Frame();
    return true;
}

bool PlayRunner::WaitFor(const PlayStep& step, std::string& error) {
    // The element is tested before each frame and once more after the last: 0.5 s gives 30 frames
    // and up to 31 tests, and 0 s tests once without running any.
    const auto most = static_cast<int>(std::llround(step.seconds * 60.0));
    for (int i = 0;; ++i) {
        // World and element are fetched anew on each pass, since the frame just run may have
        // changed the screen.
        World& w = game_.shownWorld();
        if (TakesTap(w, FindPlayElement(w, step.name))) return true;
        if (i == most || game_.quitRequested()) break;
        Frame();
    }
    error = step.path + ": " + QuotedForMessage(step.name) + " not ready after " + FormatDecimal(step.seconds, 3) + " s";
    return false;
}

bool PlayRunner::RunStep(const PlayStep& step, std::string& error) {
    auto current = [&](const PlayPointer& p) { return p.mouse ? mouse_ : fingers_[p.finger]; };
    switch (step.action) {
        case PlayAction::Tap: {
            Vector2 at;
            if (!StepPoint(step, at, error)) return false;
            PointerEvent(step.pointer, kDown, at);
            Frame();
            PointerEvent(step.pointer, kUp, at);
            Frame();
            // Later steps then see the placement done. The limit keeps a request that stays
            // pending from holding the script for more than 60 frames.
            for (int i = 0; i < kMostTapFrames && game_.placementRequestPending(); ++i) Frame();
            return true;
        }
        case PlayAction::Press: {
            Vector2 at;
            if (!StepPoint(step, at, error)) return false;
            PointerEvent(step.pointer, kDown, at);
            Frame();
            return true;
        }
        case PlayAction::Drag: {
            // Starts at the pointer's last known position and ends on the target with the last
            // move: from x 100 to 200 in 4 moves gives 125, 150, 175, 200, a frame each.
            const Vector2 from = current(step.pointer), to = ToScreen(step.at);
            for (int i = 1; i <= step.moves; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(step.moves);
                PointerEvent(step.pointer, kMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                Frame();
            }
            return true;
        }
        case PlayAction::Release:
            PointerEvent(step.pointer, kUp, step.hasAt ? ToScreen(step.at) : current(step.pointer));
            Frame();
            return true;
        case PlayAction::Pinch: {
            // The fingers lie side by side, so their spacing scales with the screen's width.
            const Vector2 c = ToScreen(step.at);
            // The left finger stays put and only the right one moves, so the pinch's middle
            // shifts. With centre 400, spacing 100 to 200 and scale 1, the left stays at 350 while
            // the right goes from 450 to 550.
            const float from = step.from * ScriptScale().x, to = step.spacing * ScriptScale().x;
            const float left = c.x - from * 0.5f;
            PointerEvent({false, 0, false}, kDown, {left, c.y});
            Frame();
            PointerEvent({false, 1, false}, kDown, {left + from, c.y});
            Frame();
            for (int i = 1; i <= step.moves; ++i) {
                float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(step.moves);
                PointerEvent({false, 1, false}, kMove, {left + d, c.y});
                Frame();
            }
            PointerEvent({false, 1, false}, kUp, fingers_[1]);
            Frame();
            PointerEvent({false, 0, false}, kUp, fingers_[0]);
            Frame();
            return true;
        }
        case PlayAction::Wheel: {
            InputSystem& input = game_.shownWorld().system<InputSystem>();
            // The cursor is moved to the point first, so the wheel turns over what lies there.
            mouse_ = ToScreen(step.at);
            input.QueueMouseMove(mouse_);
            input.QueuePointer(PointerAction::Move, kMousePointer, mouse_);
            input.QueueWheel(step.wheel);
            Frame();
            return true;
        }
        case PlayAction::Key: {
            // Without `hold` the key is pressed and let go, a frame each. `hold` true only presses
            // and false only lets go, so a key can stay down across the steps between.
            if (!step.hold || *step.hold) {
                game_.shownWorld().system<InputSystem>().QueueKey(step.key, true);
                Frame();
            }
            if (!step.hold || !*step.hold) {
                game_.shownWorld().system<InputSystem>().QueueKey(step.key, false);
                Frame();
            }
            return true;
        }
        case PlayAction::Click:
        case PlayAction::Toggle:
            return TapElement(step, error);
        case PlayAction::Host: {
            // Splits at the first slash; later ones stay in the second part, so "A/B/c" delivers
            // "B/c" to "A".
            const size_t slash = step.name.find('/');
            game_.shownWorld().system<HostLink>().Deliver(step.name.substr(0, slash), step.name.substr(slash + 1));
            Frame();
            return true;
        }
        case PlayAction::WaitFor:
            return WaitFor(step, error);
        case PlayAction::Line:
        case PlayAction::Block:
            game_.PlaceGroup(step.action == PlayAction::Block, ToScreen(step.at), ToScreen(step.to), step.count);
            Frame();
            return true;
        case PlayAction::Start:
            // The request takes effect after a frame, so the battle is looked for only then. If
            // none began, the step still succeeds.
            game_.RequestStart();
            Frame();
            if (game_.battleRunning()) game_.RunBattle(settings_.maxSeconds);
            return true;
        case PlayAction::Export:
            if (!game_.Export(step.name, error)) {
                error = step.path + ": " + error;
                return false;
            }
            return true;
        case PlayAction::Load:
            if (!game_.Load(step.name, error)) {
                error = step.path + ": " + error;
                return false;
            }
            Frame();
            return true;
        case PlayAction::Wait:
            Frames(static_cast<int>(std::llround(step.seconds * 60.0)));
            return true;
        case PlayAction::Screenshots: {
            std::error_code ec;
            // A folder that already exists is no error here; the test after it also refuses a path
            // that is not a folder.
            std::filesystem::create_directories(step.name, ec);
            if (ec || !std::filesystem::is_directory(step.name)) {
                error = step.path + ": cannot make the folder " + QuotedForMessage(step.name);
                return false;
            }
            std::string line;
            if (!settings_.screenshots || !settings_.screenshots(game_, step.name, line, error)) {
                if (!settings_.screenshots) error = "nothing draws pictures here";
                error = step.path + ": " + error;
                // Marks the failure as the game's rather than the script's, for internalFailure().
                internal_ = true;
                return false;
            }
            out_ << line << "\n";
            out_.flush();
            return true;
        }
        case PlayAction::Dump: {
            std::string line = DumpLine(step.name, game_, settings_.prefs);
            if (settings_.hostCalls) {
                // The calls are spliced into the finished JSON object: its last brace is dropped,
                // the list added and the object closed again. Each call is dumped as a JSON
                // string, which escapes its quotes.
                line.pop_back();  // the closing brace
                line += ", \"hostCalls\": [";
                const std::vector<std::string> calls = settings_.hostCalls();
                for (size_t i = 0; i < calls.size(); ++i) line += (i ? ", " : "") + nlohmann::json(calls[i]).dump();
                line += "]}";
            }
            // Printed before the picture is tried, so the dump's line is out even when the picture
            // fails.
            out_ << line << "\n";
            out_.flush();
            if (settings_.picture && !settings_.picture(game_, step.name, error)) {
                error = "picture " + step.name + ": " + error;
                internal_ = true;
                return false;
            }
            return true;
        }
    }
    return true;
}

}  // namespace rf::sim
