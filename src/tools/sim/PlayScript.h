#pragma once
// Scripts of `ragfield-sim play`: `{"seed": S, "steps": [...]}`, every step an object with exactly
// one action key. The whole script is checked before anything runs; the first problem comes back
// as one line naming the field by its path (`steps[3].drag: finger 1 is not pressed`).
//
// Points are pixels [x, y] of a 1280x720 picture, origin at the top left and y down; at another
// screen size each axis is scaled to it, so a script plays at every size (at 1920x1080 a point lies
// at 1.5 times its numbers). A tap or a press may name an element instead ("tap": "A/B"): the
// element's centre when the step runs.
// Pointer steps name a finger (0 or 1, default 0) or a mouse button ("left" or "right").
// Elements are named "B" or "A/B" (the element B anywhere below the element A; "A/B/C" goes on
// down); clicks and toggles tap their centre with finger 0, so it must be free.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vector2.h"
#include "platform/input/Key.h"
#include "tools/sim/BattleFile.h"

namespace rf::sim {

enum class PlayAction { Tap, Press, Drag, Release, Pinch, Wheel, Key, Click, Toggle, Line, Block, Start, Export, Load, Wait, WaitFor, Dump, Host, Screenshots };

// A finger (0, 1) or a mouse button.
struct PlayPointer {
    bool mouse = false;
    int finger = 0;      // touches
    bool right = false;  // mouse: right button (else left)
    bool operator==(const PlayPointer&) const = default;
};

// The picture size script points are given in.
inline constexpr int kScriptWidth = 1280;
inline constexpr int kScriptHeight = 720;

struct PlayStep {
    PlayAction action = PlayAction::Wait;
    std::string path;  // "steps[3].drag", for messages
    PlayPointer pointer;
    Vector2 at;             // P of tap, press, drag, release, pinch, wheel; first point of line, block
    bool hasAt = true;      // false for a release at the current spot
    std::string atElement;  // tap, press: the element whose centre is the point (empty: `at`)
    Vector2 to;             // second point of line, block
    int moves = 1;          // drag, pinch
    float from = 0.0f;      // pinch spacing at the press
    float spacing = 0.0f;   // pinch spacing at the end
    float wheel = 0.0f;     // wheel steps, positive away from the player
    Key key = Key::Unknown;
    std::optional<bool> hold;  // key: none = press and release
    std::string name;       // click, toggle, waitFor: element; export, load: file; dump: label; host: object/method;
                            // screenshots: folder
    bool on = false;        // toggle
    int count = 0;          // line, block: 0 = no count
    double seconds = 0.0;   // wait; waitFor: the timeout
};

struct PlayScript {
    uint32_t seed = 1;
    std::vector<PlayStep> steps;
};

// `screenWidth` x `screenHeight` is the picture the points are given in (kScriptWidth x
// kScriptHeight for the game's scripts).
FileResult<PlayScript> ParsePlayScript(std::string_view text, int screenWidth, int screenHeight);

// Whether `label` is 1-64 letters, digits, '-', '_' or '.'.
bool IsDumpLabel(std::string_view label);
// Whether `name` is one or more non-empty names joined by '/'.
bool IsElementName(std::string_view name);

}  // namespace rf::sim
