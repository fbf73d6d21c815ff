/*
 * Turns layout JSON into a checked LayoutElement tree, or into nullopt and one error line. Load
 * reads the text and passes it to Parse, which walks the document with a single ElementReader,
 * each parent before its children. Every reading step reports into the same JsonFields and returns
 * false on a problem, so the walk unwinds at once and Parse need only ask f.ok() at the end.
 * Colour and size names are looked up in the given Theme, which therefore has to be loaded first.
 */
#include "screens/layout/LayoutFile.h"

#include <cmath>
#include <set>

#include "army/JsonFields.h"
#include "platform/JsonText.h"
#include "platform/WholeFile.h"
#include "platform/ui/SpriteNames.h"
#include "screens/layout/Theme.h"

namespace rf {

using nlohmann::json;

namespace {

// Must stay in the order of LayoutKind, because the position is converted to the enum and back by
// plain casts: "text" is at index 2, which is LayoutKind::Text. A kind added to one has to be
// added at the same place in the other.
constexpr std::string_view kKindNames[] = {"panel", "image", "text", "button", "toggle", "slider", "scroll"};

struct AnchorPoint {
    const char* name;
    Vector2 at;
};
// Points are fractions of the parent with y growing upwards, so the top edge is y = 1 and the
// bottom edge y = 0.
constexpr AnchorPoint kAnchorPoints[] = {
    {"topLeft", {0, 1}},    {"top", {0.5f, 1}},    {"topRight", {1, 1}},
    {"left", {0, 0.5f}},    {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottomLeft", {0, 0}}, {"bottom", {0.5f, 0}}, {"bottomRight", {1, 0}},
};

// A value that is not a string gives nullopt just like an unknown name, so callers need one check
// for both.
std::optional<Vector2> ParseAnchorPoint(const json& v) {
    if (!v.is_string()) return std::nullopt;
    for (const AnchorPoint& p : kAnchorPoints)
        if (v.get_ref<const std::string&>() == p.name) return p.at;
    return std::nullopt;
}

// Reads one file's element tree; the first problem wins (JsonFields keeps it).
class ElementReader {
public:
    // Keeps references only, so both arguments must outlive the reader. Use a new reader for each
    // file, since names_ is never cleared.
    ElementReader(JsonFields& f, const Theme& theme) : f_(f), theme_(theme) {}

    // Reads `obj` and, by recursion, its children. `where` is the element's place in the file and
    // is empty for the root alone. On false, `out` may be half filled and has to be thrown away,
    // as Parse does.
    bool Read(const json& obj, const std::string& where, LayoutElement& out) {
        if (!obj.is_object()) return f_.Fail(where, "expected an element object");
        // The element is named in messages as soon as its name is known.
        std::string id = where;
        // Looked up by hand before the key checks, so that even an unknown key is reported under
        // the element's name. A missing, empty or non-string name leaves the position as the id,
        // and the checks below then refuse it.
        if (auto it = obj.find("name"); it != obj.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            id = it->get<std::string>();
        // Refusing unknown keys first means a misspelt optional key is an error and doesn't
        // silently leave the default in place.
        if (!f_.Only(obj, id, {"name", "kind", "anchor", "pivot", "pos", "size", "sprite", "color", "font", "text", "align",
                               "outline", "children", "group", "alpha", "active", "interactable", "fill", "square"}))
            return false;
        if (!f_.Require(obj, id, {"name", "kind"}) || !f_.Text(obj, id, "name", out.name)) return false;
        if (out.name.empty()) return f_.Fail(JsonFields::Join(id, "name"), "must not be empty");
        // insert() reports false for a name already present. The set covers the whole tree, so two
        // elements in different branches can't share a name either.
        if (!names_.insert(out.name).second) return f_.Fail(id, "name used twice in this holder");
        std::string kind;
        if (!f_.Text(obj, id, "kind", kind)) return false;
        std::optional<LayoutKind> k = ParseLayoutKind(kind);
        if (!k) return f_.Fail(JsonFields::Join(id, "kind"), "unknown kind " + QuotedForMessage(kind));
        // Has to be set before the optional keys are read, since which of them are accepted
        // depends on the kind.
        out.kind = *k;

        if (!ReadAnchor(obj, id, out)) return false;
        // An absent key keeps the default from LayoutElement, such as a pivot of (0.5, 0.5).
        // Positions may be negative, sizes may not.
        if (obj.contains("pivot") && !ReadPair(obj, id, "pivot", out.pivot, 0.0f, 1.0f)) return false;
        if (obj.contains("pos") && !ReadPair(obj, id, "pos", out.anchors.position, -100000.0f, 100000.0f)) return false;
        if (obj.contains("size") && !ReadPair(obj, id, "size", out.anchors.size, 0.0f, 100000.0f)) return false;

        if (obj.contains("sprite")) {
            if (!Allowed(id, "sprite", out.kind, {LayoutKind::Image, LayoutKind::Button, LayoutKind::Toggle})) return false;
            if (!f_.Text(obj, id, "sprite", out.sprite)) return false;
            if (!SpriteNames::IsKnown(out.sprite))
                return f_.Fail(JsonFields::Join(id, "sprite"), "unknown sprite name " + QuotedForMessage(out.sprite));
        }
        // Unlike `sprite`, `font` and `text`, a colour is accepted on every kind, so there is no
        // Allowed check.
        if (obj.contains("color")) {
            if (!f_.Text(obj, id, "color", out.color)) return false;
            if (!theme_.FindColor(out.color))
                return f_.Fail(JsonFields::Join(id, "color"), "unknown palette name " + QuotedForMessage(out.color));
        }
        if (obj.contains("font")) {
            if (!Allowed(id, "font", out.kind, {LayoutKind::Text, LayoutKind::Button, LayoutKind::Toggle})) return false;
            if (!f_.Text(obj, id, "font", out.font)) return false;
            // SizeOf gives 0 for a name it doesn't have, and the theme's loader accepts only 6 to
            // 200, so 0 can't be a real size.
            if (theme_.SizeOf(out.font) <= 0)
                return f_.Fail(JsonFields::Join(id, "font"), "unknown size name " + QuotedForMessage(out.font));
        }
        if (obj.contains("text")) {
            if (!Allowed(id, "text", out.kind, {LayoutKind::Text, LayoutKind::Button, LayoutKind::Toggle})) return false;
            if (!f_.Text(obj, id, "text", out.text)) return false;
        }
        if (obj.contains("align")) {
            std::string a;
            if (!f_.Text(obj, id, "align", a)) return false;
            if (a == "left") out.align = LayoutAlign::Left;
            else if (a == "center") out.align = LayoutAlign::Center;
            else if (a == "right") out.align = LayoutAlign::Right;
            else return f_.Fail(JsonFields::Join(id, "align"), "expected left, center or right, got " + QuotedForMessage(a));
        }
        if (obj.contains("outline") && !f_.Bool(obj, id, "outline", out.outline)) return false;
        if (obj.contains("group")) {
            if (!f_.Text(obj, id, "group", out.group)) return false;
            if (out.group.empty()) return f_.Fail(JsonFields::Join(id, "group"), "must not be empty");
            // A toggle may take either "canvas" or a group name of its own; "canvas" is therefore
            // reserved and can't name a toggle group.
            if (out.group != "canvas" && out.kind != LayoutKind::Toggle)
                return f_.Fail(JsonFields::Join(id, "group"), "only a toggle joins a toggle group (others take \"canvas\")");
        }
        if (obj.contains("alpha") && !ReadFraction(obj, id, "alpha", out.alpha)) return false;
        if (obj.contains("fill")) {
            if (!Allowed(id, "fill", out.kind, {LayoutKind::Image, LayoutKind::Panel})) return false;
            if (!ReadFraction(obj, id, "fill", out.fill)) return false;
        }
        if (obj.contains("active") && !f_.Bool(obj, id, "active", out.active)) return false;
        if (obj.contains("interactable")) {
            // Read through a local because the field is optional: left empty it means the file
            // said nothing, which differs from an explicit true or false.
            bool on = true;
            if (!f_.Bool(obj, id, "interactable", on)) return false;
            out.interactable = on;
        }
        if (obj.contains("square") && !f_.Bool(obj, id, "square", out.square)) return false;
        const bool control = out.kind == LayoutKind::Button || out.kind == LayoutKind::Toggle || out.kind == LayoutKind::Slider;
        // Only the root has an empty `where`, so the root may carry `interactable` without naming
        // a group. A scroll isn't counted as a control here, although tappable() includes it.
        if (out.interactable && !control && out.group != "canvas" && !where.empty())
            return f_.Fail(JsonFields::Join(id, "interactable"), "only a control or an element with \"group\": \"canvas\" takes it");

        if (auto it = obj.find("children"); it != obj.end()) {
            if (!it->is_array()) return f_.Fail(JsonFields::Join(id, "children"), "expected a list of elements");
            // Sized once up front, so each child is read straight into its slot and no reference
            // handed to the recursion is moved by a growing vector. An empty list is valid.
            out.children.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i)
                if (!Read((*it)[i], JsonFields::Index(JsonFields::Join(id, "children"), i), out.children[i])) return false;
        }
        return f_.ok();
    }

private:
    // True when `kind` is among `kinds`; otherwise records the failure itself, so the caller only
    // has to return false.
    bool Allowed(const std::string& id, const char* key, LayoutKind kind, std::initializer_list<LayoutKind> kinds) {
        for (LayoutKind k : kinds)
            if (k == kind) return true;
        return f_.Fail(JsonFields::Join(id, key), "a " + std::string(LayoutKindName(kind)) + " takes no " + key);
    }

    // Callers must have checked that `key` exists: operator[] on a const json has undefined
    // behaviour for a missing key. Both numbers share the inclusive range `lo` to `hi`.
    bool ReadPair(const json& obj, const std::string& id, const char* key, Vector2& out, float lo, float hi) {
        const json& v = obj[key];
        const std::string path = JsonFields::Join(id, key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return f_.Fail(path, "expected two numbers [x, y], got " + JsonValueForMessage(v));
        // Checked as doubles before narrowing, so a value like 1e300 is refused by the range and
        // never reaches the cast to float.
        const double x = v[0].get<double>(), y = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || x < lo || x > hi || y < lo || y > hi)
            return f_.Fail(path, "numbers must lie from " + JsonValueForMessage(json(lo)) + " to " + JsonValueForMessage(json(hi)));
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    // `out` is assigned only on success, so an empty optional still means the key was absent. Both
    // 0 and 1 are accepted.
    bool ReadFraction(const json& obj, const std::string& id, const char* key, std::optional<float>& out) {
        double d = 0.0;
        if (!f_.Number(obj, id, key, d)) return false;
        if (d < 0.0 || d > 1.0) return f_.Fail(JsonFields::Join(id, key), "expected a number from 0 to 1, got " + JsonValueForMessage(obj[key]));
        out = static_cast<float>(d);
        return true;
    }

    // Accepts two forms: a point name, which puts min and max on that one point, or an object
    // whose `from` and `to` span a rectangle or an edge, with optional margins. Without the key
    // the default anchors stay.
    bool ReadAnchor(const json& obj, const std::string& id, LayoutElement& out) {
        auto it = obj.find("anchor");
        if (it == obj.end()) return true;
        const std::string path = JsonFields::Join(id, "anchor");
        if (it->is_string()) {
            std::optional<Vector2> p = ParseAnchorPoint(*it);
            if (!p) return f_.Fail(path, "unknown anchor " + JsonValueForMessage(*it));
            out.anchors.min = out.anchors.max = *p;
            return true;
        }
        // Require has to come before the lookups below, which index a const json and must not meet
        // a missing key.
        if (!f_.Only(*it, path, {"from", "to", "margins"}) || !f_.Require(*it, path, {"from", "to"})) return false;
        std::optional<Vector2> from = ParseAnchorPoint((*it)["from"]), to = ParseAnchorPoint((*it)["to"]);
        if (!from) return f_.Fail(path + ".from", "unknown anchor " + JsonValueForMessage((*it)["from"]));
        if (!to) return f_.Fail(path + ".to", "unknown anchor " + JsonValueForMessage((*it)["to"]));
        // A single point is written in the string form; here the two must differ in at least one
        // axis.
        if (*from == *to) return f_.Fail(path, "from and to are the same point");
        // Sorting each axis lets the corners come in any order: "topLeft" (0, 1) to "bottomRight"
        // (1, 0) gives min (0, 0) and max (1, 1). "topLeft" to "topRight" gives min (0, 1) and max
        // (1, 1), a span in width only.
        out.anchors.min = {std::min(from->x, to->x), std::min(from->y, to->y)};
        out.anchors.max = {std::max(from->x, to->x), std::max(from->y, to->y)};
        if (auto m = it->find("margins"); m != it->end()) {
            if (!m->is_array() || m->size() != 4)
                return f_.Fail(path + ".margins", "expected four numbers [left, bottom, right, top]");
            for (size_t i = 0; i < 4; ++i) {
                const json& v = (*m)[i];
                // is_number() must be tested first, because get<double>() throws on a value of
                // another type.
                if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 100000.0)
                    return f_.Fail(JsonFields::Index(path + ".margins", i), "expected a number, got " + JsonValueForMessage(v));
                out.anchors.margins[i] = v.get<float>();
            }
        }
        return true;
    }

    JsonFields& f_;
    const Theme& theme_;
    // Names met so far in the whole file, for the duplicate check in Read.
    std::set<std::string, std::less<>> names_;
};

// Appends parent before children, in file order. Each text ends with a newline, the last one too,
// and empty texts add no blank line.
void CollectLiterals(const LayoutElement& e, std::string& out) {
    if (!e.text.empty()) {
        out += e.text;
        out += '\n';
    }
    for (const LayoutElement& c : e.children) CollectLiterals(c, out);
}

}  // namespace

// Indexes without a bounds check, so `kind` must be one of the declared enumerators.
std::string_view LayoutKindName(LayoutKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The match is exact, including case: "Panel" is not a kind.
std::optional<LayoutKind> ParseLayoutKind(std::string_view name) {
    for (size_t i = 0; i < std::size(kKindNames); ++i)
        if (kKindNames[i] == name) return static_cast<LayoutKind>(i);
    return std::nullopt;
}

std::optional<LayoutFile> LayoutFile::Load(const std::filesystem::path& path, const Theme& theme, std::string& error,
                                           const std::string& label) {
    const std::string name = label.empty() ? path.string() : label;
    std::string text;
    if (!ReadWholeFile(path.string(), text)) {
        error = name + ": cannot read the file";
        return std::nullopt;
    }
    return Parse(text, name, theme, error);
}

// `error` is written only on failure. `label` is both the prefix of messages and the label kept in
// the result.
std::optional<LayoutFile> LayoutFile::Parse(std::string_view text, const std::string& label, const Theme& theme,
                                            std::string& error) {
    JsonFields f(label);
    json doc;
    LayoutFile file;
    file.label = label;
    if (f.Parse(text, doc)) {
        ElementReader reader(f, theme);
        // The result can be ignored because each failure is also recorded in `f`, where a failed
        // parse of the text shows up as well.
        reader.Read(doc, "", file.root);
    }
    if (!f.ok()) {
        error = f.error();
        return std::nullopt;
    }
    return file;
}

std::string LayoutFile::Literals() const {
    std::string out;
    CollectLiterals(root, out);
    return out;
}

}  // namespace rf
