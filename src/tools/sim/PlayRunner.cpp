#include "tools/sim/PlayRunner.h"

#include "platform/JsonText.h"
#include <cmath>

#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "screens/PlacementSandbox.h"
#include "tools/sim/PlayDump.h"

namespace rf::sim {

namespace {
constexpr int kDown = 0, kMove = 1, kUp = 2;
constexpr int kMostTapFrames = 60;  // a delayed placement request runs 0.1 s after its press
}  // namespace

PlayRunner::PlayRunner(PlacementSandbox& sandbox, PlayRunSettings settings, std::ostream& out)
    : sandbox_(sandbox), settings_(std::move(settings)), out_(out) {}

Vector2 PlayRunner::ToScreen(Vector2 pixel) const {
    const Vector2 screen = sandbox_.shownWorld().system<UiSystem>().screenSize();
    return {pixel.x + 0.5f, screen.y - pixel.y - 0.5f};
}

void PlayRunner::Frame() {
    sandbox_.StepFrame();
    RunBattleIfStarted();
}

void PlayRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void PlayRunner::RunBattleIfStarted() {
    if (sandbox_.battleRunning()) sandbox_.RunBattle(settings_.maxSeconds);
}

// Queues what a finger or the mouse reports, as the device side does: the left button is the
// touch kMousePointer and mouse state, the right button mouse state only.
void PlayRunner::PointerEvent(const PlayPointer& p, int action, Vector2 screen) {
    InputSystem& input = sandbox_.shownWorld().system<InputSystem>();
    if (!p.mouse) {
        fingers_[p.finger] = screen;
        input.QueuePointer(action == kDown ? PointerAction::Down : action == kMove ? PointerAction::Move : PointerAction::Up, p.finger,
                           screen);
        return;
    }
    mouse_ = screen;
    input.QueueMouseMove(screen);
    if (action != kMove) input.QueueMouseButton(p.right ? 1 : 0, action == kDown);
    if (action == kMove || !p.right)
        input.QueuePointer(action == kDown ? PointerAction::Down : action == kMove ? PointerAction::Move : PointerAction::Up, kMousePointer,
                           screen);
}

bool PlayRunner::Run(const PlayScript& script, std::string& error) {
    for (const PlayStep& step : script.steps)
        if (!RunStep(step, error)) return false;
    return true;
}

bool PlayRunner::RunStep(const PlayStep& step, std::string& error) {
    auto current = [&](const PlayPointer& p) { return p.mouse ? mouse_ : fingers_[p.finger]; };
    switch (step.action) {
        case PlayAction::Tap: {
            Vector2 at = ToScreen(step.at);
            PointerEvent(step.pointer, kDown, at);
            Frame();
            PointerEvent(step.pointer, kUp, at);
            Frame();
            for (int i = 0; i < kMostTapFrames && sandbox_.placementRequestPending(); ++i) Frame();
            return true;
        }
        case PlayAction::Press:
            PointerEvent(step.pointer, kDown, ToScreen(step.at));
            Frame();
            return true;
        case PlayAction::Drag: {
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
            const Vector2 c = ToScreen(step.at);
            const float left = c.x - step.from * 0.5f;
            PointerEvent({false, 0, false}, kDown, {left, c.y});
            Frame();
            PointerEvent({false, 1, false}, kDown, {left + step.from, c.y});
            Frame();
            for (int i = 1; i <= step.moves; ++i) {
                float d = step.from + (step.spacing - step.from) * static_cast<float>(i) / static_cast<float>(step.moves);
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
            InputSystem& input = sandbox_.shownWorld().system<InputSystem>();
            mouse_ = ToScreen(step.at);
            input.QueueMouseMove(mouse_);
            input.QueuePointer(PointerAction::Move, kMousePointer, mouse_);
            input.QueueWheel(step.wheel);
            Frame();
            return true;
        }
        case PlayAction::Key: {
            if (!step.hold || *step.hold) {
                sandbox_.shownWorld().system<InputSystem>().QueueKey(step.key, true);
                Frame();
            }
            if (!step.hold || !*step.hold) {
                sandbox_.shownWorld().system<InputSystem>().QueueKey(step.key, false);
                Frame();
            }
            return true;
        }
        case PlayAction::Click:
        case PlayAction::Toggle: {
            World& w = sandbox_.shownWorld();
            // The set-up screen's elements still exist during a battle, hidden: they take nothing.
            const bool shown = UiInput::Find(w, step.name) != nullptr;
            if (!shown && !UiInput::Find(sandbox_.placementWorld(), step.name)) {
                error = step.path + ": no element " + QuotedForMessage(step.name);
                return false;
            }
            if (shown && step.action == PlayAction::Click) UiInput::Click(w, step.name);
            if (shown && step.action == PlayAction::Toggle) UiInput::SetToggle(w, step.name, step.on);
            Frame();
            return true;
        }
        case PlayAction::Line:
        case PlayAction::Block:
            sandbox_.PlaceGroup(step.action == PlayAction::Block, ToScreen(step.at), ToScreen(step.to), step.count);
            Frame();
            return true;
        case PlayAction::Start:
            sandbox_.RequestStart();
            Frame();
            return true;
        case PlayAction::Export:
            if (!sandbox_.Export(step.name, error)) {
                error = step.path + ": " + error;
                return false;
            }
            return true;
        case PlayAction::Load:
            if (!sandbox_.Load(step.name, error)) {
                error = step.path + ": " + error;
                return false;
            }
            Frame();
            return true;
        case PlayAction::Wait:
            Frames(static_cast<int>(std::llround(step.seconds * 60.0)));
            return true;
        case PlayAction::Dump: {
            out_ << DumpLine(step.name, sandbox_, sandbox_.TakeSounds(), settings_.prefs) << "\n";
            out_.flush();
            if (settings_.picture && !settings_.picture(sandbox_.shownWorld(), step.name, error)) {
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
