/*
 * Turns the JSON text of a play script into a list of checked steps, or into one error line.
 * ParsePlayScript checks the top-level fields and the seed, then hands the steps to one
 * ScriptChecker, which finds each step's action in kActions, checks its fields and fills a
 * PlayStep. The pressed pointers and the dump labels carry over from step to step, so the steps
 * have to be checked in script order. The first failure ends the parse, and no partial script is
 * returned.
 */
#include "tools/sim/PlayScript.h"

#include "platform/JsonText.h"
#include <cmath>
#include <set>

#include "tools/sim/JsonDocument.h"

namespace rf::sim {

namespace {

using json = nlohmann::json;

struct ActionName {
    const char* key;
    PlayAction action;
    std::initializer_list<const char*> extra;  // the other keys the step may carry
};
// One row for each action key. A new action needs a row here, a case in ScriptChecker::Step and
// its name in the "needs an action" message there. The row order decides which of two clashing
// actions the error names first.
const ActionName kActions[] = {
    {"tap", PlayAction::Tap, {"finger", "button"}},
    {"press", PlayAction::Press, {"finger", "button"}},
    {"drag", PlayAction::Drag, {"finger", "button", "steps"}},
    {"release", PlayAction::Release, {"finger", "button"}},
    {"pinch", PlayAction::Pinch, {"from", "to", "steps"}},
    {"wheel", PlayAction::Wheel, {"at"}},
    {"key", PlayAction::Key, {"hold"}},
    {"click", PlayAction::Click, {}},
    {"toggle", PlayAction::Toggle, {"on"}},
    {"line", PlayAction::Line, {"count"}},
    {"block", PlayAction::Block, {"count"}},
    {"start", PlayAction::Start, {}},
    {"export", PlayAction::Export, {}},
    {"load", PlayAction::Load, {}},
    {"wait", PlayAction::Wait, {}},
    {"waitFor", PlayAction::WaitFor, {"timeout"}},
    {"dump", PlayAction::Dump, {}},
    {"host", PlayAction::Host, {}},
    {"screenshots", PlayAction::Screenshots, {}},
};

constexpr int kMaxMoves = 10000;
// In seconds of game time. The messages for wait and waitFor spell out 3600 themselves, so change
// them together with this.
constexpr double kMaxWait = 3600.0;
constexpr double kDefaultTimeout = 20.0;

std::string PointerName(const PlayPointer& p) {
    if (p.mouse) return std::string(p.right ? "the right" : "the left") + " button";
    return "finger " + std::to_string(p.finger);
}

// Checks the steps of one script and remembers which pointers are down between them. The value
// checkers write `out` only once the value has passed. Those that take a pointer read null as
// "field not given": Int and Bool then succeed and leave the default in place, while Distance
// fails.
class ScriptChecker {
public:
    ScriptChecker(int width, int height) : width_(width), height_(height) {}

    std::string error;
    // Returns false in every case, so a check can end with `return Fail(...)`. Only the first
    // message is kept.
    bool Fail(const std::string& path, const std::string& what) {
        // Paths hold the script's own keys: escaped and cut, so the error stays one printable line.
        if (error.empty()) error = EscapedForMessage(path) + ": " + PrintableLine(what);
        return false;
    }

    bool Point(const json& v, const std::string& path, Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(path, "expected a point [x, y] in pixels");
        double x = v[0].get<double>(), y = v[1].get<double>();
        // The far edges are outside: on a screen 1280 wide, x = 1279.5 passes and 1280 fails.
        if (!(x >= 0.0 && x < width_ && y >= 0.0 && y < height_))
            return Fail(path, "point " + v.dump() + " is outside the " + std::to_string(width_) + "x" + std::to_string(height_) +
                                  " screen");
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool Int(const json* v, const std::string& path, int lo, int hi, int& out) {
        if (!v) return true;
        // An unsigned value too big for int64_t turns negative in the conversion and so fails the
        // lower bound, as the callers pass 0 or 1 for `lo`.
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi)
            return Fail(path, "expected a whole number " + std::to_string(lo) + " ... " + std::to_string(hi));
        out = static_cast<int>(v->get<int64_t>());
        return true;
    }
    bool Bool(const json* v, const std::string& path, bool& out) {
        if (!v) return true;
        if (!v->is_boolean()) return Fail(path, "expected true or false");
        out = v->get<bool>();
        return true;
    }
    // `what` completes the message, as in "expected a file path".
    bool Text(const json& v, const std::string& path, const char* what, std::string& out) {
        if (!v.is_string() || v.get<std::string>().empty()) return Fail(path, std::string("expected ") + what);
        out = v.get<std::string>();
        return true;
    }
    bool ElementName(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string() || !IsElementName(v.get<std::string>())) return Fail(path, "expected an element name (B or A/B)");
        out = v.get<std::string>();
        return true;
    }
    bool Distance(const json* v, const std::string& path, float& out) {
        if (!v) return Fail(path, "missing field");
        if (!v->is_number() || !(v->get<double>() > 0.0) || !std::isfinite(v->get<double>()))
            return Fail(path, "expected a spacing in pixels above 0");
        out = static_cast<float>(v->get<double>());
        return true;
    }

    // Sets only the fields of the kind that was given. A step with neither key keeps the default,
    // finger 0.
    bool Pointer(const json& step, const std::string& path, PlayPointer& out) {
        const json* finger = Find(step, "finger");
        const json* button = Find(step, "button");
        if (finger && button) return Fail(path + ".button", "a step takes a finger or a button, not both");
        if (button) {
            if (!button->is_string() || (*button != "left" && *button != "right"))
                return Fail(path + ".button", "expected \"left\" or \"right\"");
            out.mouse = true;
            out.right = *button == "right";
            return true;
        }
        return Int(finger, path + ".finger", 0, 1, out.finger);
    }
    // Pointers pressed so far, for the drags and releases that need one.
    bool IsPressed(const PlayPointer& p) const {
        // Equality compares all fields. That works because Pointer leaves `finger` at 0 for a
        // button and `right` false for a finger, so one pointer has just one form.
        for (const PlayPointer& q : pressed_)
            if (q == p) return true;
        return false;
    }
    bool MustBePressed(const PlayPointer& p, const std::string& path) {
        return IsPressed(p) || Fail(path, PointerName(p) + " is not pressed");
    }
    bool MustBeFree(const PlayPointer& p, const std::string& path) {
        return !IsPressed(p) || Fail(path, PointerName(p) + " is already pressed");
    }
    void SetPressed(const PlayPointer& p, bool down) {
        if (down) {
            pressed_.push_back(p);
            return;
        }
        // Removing the first match is enough: a press is recorded only after MustBeFree has
        // passed, so a pointer is in the list at most once.
        for (size_t i = 0; i < pressed_.size(); ++i)
            if (pressed_[i] == p) {
                pressed_.erase(pressed_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // The result points into `obj` and is valid only as long as that JSON value is.
    static const json* Find(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    bool Step(const json& s, size_t index, PlayStep& out, std::set<std::string>& labels);

private:
    int width_, height_;
    std::vector<PlayPointer> pressed_;
};

// Checks step number `index` and fills `out`. After a failure `out` may be half filled, and the
// caller drops it. Each false return has gone through Fail, so `error` is set by then.
bool ScriptChecker::Step(const json& s, size_t index, PlayStep& out, std::set<std::string>& labels) {
    const std::string at = "steps[" + std::to_string(index) + "]";
    if (!s.is_object()) return Fail(at, "expected a step object");
    const ActionName* found = nullptr;
    // The search goes on after a hit, to catch a second action: {"tap": [5, 5], "wait": 1} finds
    // tap first, then fails at wait and names both.
    for (const ActionName& a : kActions) {
        if (!s.contains(a.key)) continue;
        if (found) return Fail(at, "a step has exactly one action, got " + QuotedForMessage(found->key) + " and " + QuotedForMessage(a.key));
        found = &a;
    }
    if (!found) return Fail(at, "a step needs an action (tap, press, drag, release, pinch, wheel, key, click, toggle, line, block, start, export, load, wait, waitFor, dump, host or screenshots)");
    // Refusing unknown keys keeps a misspelt optional field from silently falling back to its
    // default: {"tap": [5, 5], "fingr": 1} fails at steps[0].fingr instead of tapping with finger
    // 0.
    for (auto it = s.begin(); it != s.end(); ++it) {
        bool known = it.key() == found->key;
        for (const char* k : found->extra) known |= it.key() == k;
        if (!known) return Fail(at + "." + it.key(), "unknown field for a " + EscapedForMessage(found->key) + " step");
    }
    out.action = found->action;
    out.path = at + "." + found->key;
    const json& v = s[found->key];
    const std::string& path = out.path;
    switch (out.action) {
        case PlayAction::Tap:
        case PlayAction::Press:
            // For an element only the form of the name is checked, since no world is at hand to
            // look it up in.
            if (v.is_string()) {
                if (!ElementName(v, path, out.atElement)) return false;
            } else if (!Point(v, path, out.at)) {
                return false;
            }
            if (!Pointer(s, at, out.pointer) || !MustBeFree(out.pointer, path)) return false;
            // A tap leaves the pointer free again, so only a press is recorded for the later drags
            // and releases.
            if (out.action == PlayAction::Press) SetPressed(out.pointer, true);
            return true;
        case PlayAction::Drag:
            if (!Point(v, path, out.at) || !Pointer(s, at, out.pointer) || !Int(Find(s, "steps"), at + ".steps", 1, kMaxMoves, out.moves))
                return false;
            // A drag leaves the pointer pressed; only a release takes it off the list.
            return MustBePressed(out.pointer, path);
        case PlayAction::Release:
            // {"release": null} lifts the pointer where it is, and `at` then holds no point.
            if (v.is_null()) out.hasAt = false;
            else if (!Point(v, path, out.at)) return false;
            if (!Pointer(s, at, out.pointer) || !MustBePressed(out.pointer, path)) return false;
            SetPressed(out.pointer, false);
            return true;
        case PlayAction::Pinch: {
            if (!Point(v, path, out.at) || !Distance(Find(s, "from"), at + ".from", out.from) ||
                !Distance(Find(s, "to"), at + ".to", out.spacing) || !Int(Find(s, "steps"), at + ".steps", 1, kMaxMoves, out.moves))
                return false;
            // A pinch takes both fingers, so neither may be down from an earlier press. Mouse
            // buttons do not matter here.
            for (int f = 0; f < 2; ++f)
                if (!MustBeFree(PlayPointer{false, f, false}, path)) return false;
            // Both fingers stay on the screen from the first spacing to the last.
            for (float d : {out.from, out.spacing}) {
                // The left finger stays half the first spacing left of the point, and only the
                // right one moves. With x = 640, from 100 and to 400, left is 590 in both rounds,
                // while right is 690 and then 990. The pair is therefore centred on the point only
                // at the start.
                float left = out.at.x - out.from * 0.5f, right = left + d;
                if (left < 0.0f || right >= static_cast<float>(width_))
                    return Fail(path, "the fingers leave the screen (from x " + std::to_string(static_cast<int>(left)) + " to " +
                                          std::to_string(static_cast<int>(right)) + ")");
            }
            return true;
        }
        case PlayAction::Wheel:
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() == 0.0 || std::fabs(v.get<double>()) > 1000.0)
                return Fail(path, "expected a number of wheel steps, not 0, within -1000 ... 1000");
            out.wheel = static_cast<float>(v.get<double>());
            // `at` is listed among the extra keys but is required for a wheel step.
            if (const json* p = Find(s, "at")) return Point(*p, at + ".at", out.at);
            return Fail(at + ".at", "missing field");
        case PlayAction::Key: {
            if (!v.is_string()) return Fail(path, "expected a key name");
            std::optional<Key> k = ParseKey(v.get<std::string>());
            if (!k) return Fail(path, "unknown key " + QuotedForMessage(v.get<std::string>()));
            out.key = *k;
            // `hold` is set only when the field is present, so an absent one stays distinct from
            // an explicit false.
            if (const json* h = Find(s, "hold")) {
                bool b = false;
                if (!Bool(h, at + ".hold", b)) return false;
                out.hold = b;
            }
            return true;
        }
        case PlayAction::Click:
            // A default PlayPointer equals finger 0, so this fails while an earlier press of
            // finger 0 has not been released.
            return ElementName(v, path, out.name) && MustBeFree(PlayPointer{}, path);
        case PlayAction::Toggle: {
            if (!ElementName(v, path, out.name) || !MustBeFree(PlayPointer{}, path)) return false;
            const json* on = Find(s, "on");
            if (!on) return Fail(at + ".on", "missing field");
            return Bool(on, at + ".on", out.on);
        }
        case PlayAction::Line:
        case PlayAction::Block:
            if (!v.is_array() || v.size() != 2) return Fail(path, "expected two points [P, Q]");
            if (!Point(v[0], path + "[0]", out.at) || !Point(v[1], path + "[1]", out.to)) return false;
            // Without the field `count` stays 0, which means no count. An explicit 0 is refused,
            // because the range begins at 1.
            return Int(Find(s, "count"), at + ".count", 1, 1000, out.count);
        case PlayAction::Start:
            // Only the JSON value true passes; 1 and "true" are of another type and compare
            // unequal.
            if (v != true) return Fail(path, "expected true");
            return true;
        case PlayAction::Export:
        case PlayAction::Load:
            return Text(v, path, "a file path", out.name);
        case PlayAction::Screenshots:
            if (!Text(v, path, "a folder path", out.name)) return false;
            if (out.name.size() > 4096 || out.name.find('\0') != std::string::npos) return Fail(path, "expected a folder path");
            return true;
        case PlayAction::Wait:
            if (!v.is_number() || !(v.get<double>() >= 0.0) || v.get<double>() > kMaxWait)
                return Fail(path, "expected seconds of game time, 0 ... 3600");
            out.seconds = v.get<double>();
            return true;
        case PlayAction::WaitFor: {
            if (!ElementName(v, path, out.name)) return false;
            // The default goes in first and is replaced only by a valid timeout. Unlike the
            // seconds of wait, a timeout of 0 is refused.
            out.seconds = kDefaultTimeout;
            const json* t = Find(s, "timeout");
            if (t && (!t->is_number() || !(t->get<double>() > 0.0) || t->get<double>() > kMaxWait))
                return Fail(at + ".timeout", "expected seconds of game time above 0, at most 3600");
            if (t) out.seconds = t->get<double>();
            return true;
        }
        case PlayAction::Host: {
            // An incoming call of the host: "Object/Method", delivered at the next frame.
            const std::string text = v.is_string() ? v.get<std::string>() : std::string();
            // Needs exactly one slash with text on both sides: "A/", "/B" and "A/B/C" all fail. A
            // value that is not a string has become empty text above and fails for want of a
            // slash.
            const size_t slash = text.find('/');
            if (slash == std::string::npos || slash == 0 || slash + 1 == text.size() || text.find('/', slash + 1) != std::string::npos ||
                text.size() > 128)
                return Fail(path, "expected \"Object/Method\", as the host calls the game");
            out.name = text;
            return true;
        }
        case PlayAction::Dump:
            if (!v.is_string() || !IsDumpLabel(v.get<std::string>()))
                return Fail(path, "expected a label of 1-64 letters, digits, '-', '_' or '.'");
            out.name = v.get<std::string>();
            // `insert` reports false in `second` when the label is already in the set, so a label
            // can appear only once in the whole script.
            if (!labels.insert(out.name).second) return Fail(path, "label \"" + out.name + "\" is used twice");
            return true;
    }
    // Each action has a case that returns, so control gets here only if an action is added without
    // one.
    return Fail(path, "unknown action");
}

}  // namespace

bool IsDumpLabel(std::string_view label) {
    if (label.empty() || label.size() > 64) return false;
    // The ranges are spelled out, so the result does not depend on the locale as isalnum would.
    for (char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

// Walks the name one part at a time, from `start` to the next slash or the end. An empty part
// fails wherever it is: "A//B" stops at its second part, where start and end are both 2, and "A/"
// at the empty part after the slash.
bool IsElementName(std::string_view name) {
    if (name.empty() || name.size() > 256) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const size_t end = slash == std::string_view::npos ? name.size() : slash;
        if (end == start) return false;
        // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 letters, would
        // be negative and be taken for control characters.
        for (size_t i = start; i < end; ++i)
            if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Checks the whole text before returning a script. A pointer still pressed after the last step is
// no error.
FileResult<PlayScript> ParsePlayScript(std::string_view text, int screenWidth, int screenHeight) {
    json doc;
    std::string error;
    if (!ParseJson(text, doc, error)) return {std::nullopt, error};
    ScriptChecker c(screenWidth, screenHeight);
    PlayScript script;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "seed" && it.key() != "steps") return {std::nullopt, EscapedForMessage(it.key()) + ": unknown field"};
    if (auto it = doc.find("seed"); it != doc.end()) {
        const json& v = *it;
        // The parser stores numbers from 0 up as unsigned and negative ones as signed, so each
        // kind is compared in its own type. Read as unsigned, -1 would wrap to a huge number; as
        // signed, a huge number could turn negative.
        bool ok = v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= 4294967295ull
                                                                    : v.get<int64_t>() >= 0 && v.get<int64_t>() <= 4294967295ll);
        if (!ok) return {std::nullopt, "seed: expected an integer 0 ... 4294967295, got " + JsonValueForMessage(v)};
        script.seed = static_cast<uint32_t>(v.get<uint64_t>());
    }
    auto steps = doc.find("steps");
    if (steps == doc.end()) return {std::nullopt, "steps: missing field"};
    if (!steps->is_array()) return {std::nullopt, "steps: expected a list of steps"};
    // Lives outside the loop so that a label can be compared with those of all earlier steps.
    std::set<std::string> labels;
    for (size_t i = 0; i < steps->size(); ++i) {
        PlayStep step;
        if (!c.Step((*steps)[i], i, step, labels)) return {std::nullopt, c.error};
        script.steps.push_back(std::move(step));
    }
    return {std::move(script), ""};
}

}  // namespace rf::sim
