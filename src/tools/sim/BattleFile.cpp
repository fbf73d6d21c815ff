/*
 * Turns the JSON text of battle and balance descriptions into checked structs, or into one line
 * about the first problem. Both parsers go the same way: ParseJson makes sure of an object at the
 * top, a Checker tests the document's own fields, and ForEachUnit reads the units. Only when all
 * of that passed do the checks on the units together follow, FindOverlap for battles and
 * CheckBalanceLayout for balance files. The Checker carries its error from step to step, so ok()
 * must be asked before the parsed struct is handed out.
 */
#include "tools/sim/BattleFile.h"

#include "platform/JsonText.h"
#include "tools/sim/JsonDocument.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "army/PlacementBox.h"

namespace rf::sim {

namespace {

using json = nlohmann::json;

// Collects the first problem found; later checks are skipped once one is recorded.
struct Checker {
    // Empty means no problem so far; Fail's ": " keeps a recorded message from ever being empty.
    std::string error;
    bool ok() const { return error.empty(); }
    // Checks called after a failure may still run, but they cannot replace the first message. The
    // result is false so that a check can record its problem and leave in one statement.
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = path + ": " + what;
        return false;
    }

    // `obj` must be a JSON object, since only those have keys to walk. The parsers call this
    // before reading fields, so a misspelt "trop" is reported as `red[3].trop: unknown field` and
    // not as a missing "troop".
    bool Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known |= it.key() == k;
            // The key is outside text: escaped and cut, so the message stays one printable line.
            const std::string key = EscapedForMessage(it.key(), 80);
            if (!known) return Fail(path.empty() ? key : path + "." + key, "unknown field");
        }
        return true;
    }
    // A null result means the field is absent, and the error is already recorded if it was
    // required. The value checks below accept null and leave `out` alone, which is how an optional
    // field keeps its struct default.
    const json* Field(const json& obj, const std::string& path, const char* key, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(Join(path, key), "missing field");
            return nullptr;
        }
        return &*it;
    }
    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

    bool Number(const json* v, const std::string& path, float& out) {
        if (!v) return true;
        if (!v->is_number()) return Fail(path, "expected a number");
        double d = v->get<double>();
        if (!std::isfinite(d)) return Fail(path, "expected a finite number");
        out = static_cast<float>(d);
        return true;
    }
    bool Design(const json* v, const std::string& path, LevelDesign& out) {
        if (!v) return true;
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string. None is refused even when spelled out, as it stands for a file without an
        // environment.
        const std::optional<LevelDesign> d = v->is_string() ? ParseLevelDesign(v->get<std::string>()) : std::nullopt;
        if (!d || *d == LevelDesign::None)
            return Fail(path, "expected one of \"Forest\", \"Icy\", \"Island\", \"Volcano\", \"AncientGreece\", \"Epic\"");
        out = *d;
        return true;
    }
    bool Seed(const json* v, const std::string& path, uint32_t& out) {
        if (!v) return true;
        if (!v->is_number_integer()) return Fail(path, "expected an integer 0 ... 4294967295");
        // The JSON library stores parsed non-negative integers as unsigned and negative ones as
        // signed, so each kind is compared in its own type. 4294967296 is refused here and -1
        // below, while 1.0 has already failed as not being an integer.
        if (v->is_number_unsigned()) {
            auto u = v->get<uint64_t>();
            if (u > 4294967295ull) return Fail(path, "expected an integer 0 ... 4294967295, got " + JsonValueForMessage(*v));
            out = static_cast<uint32_t>(u);
            return true;
        }
        auto i = v->get<int64_t>();
        if (i < 0 || i > 4294967295ll) return Fail(path, "expected an integer 0 ... 4294967295, got " + JsonValueForMessage(*v));
        out = static_cast<uint32_t>(i);
        return true;
    }
    bool Level(const json* v, const std::string& path, int& out) {
        if (!v) return true;
        if (!v->is_number_integer()) return Fail(path, "expected a level 0, 1 or 2");
        // Read as 64 bits and narrowed only after the range check, so a huge number cannot wrap
        // into 0-2.
        auto i = v->get<int64_t>();
        if (i < 0 || i > 2) return Fail(path, "level " + v->dump() + " is outside 0-2");
        out = static_cast<int>(i);
        return true;
    }
    bool Troop(const json* v, const std::string& path, Army& out) {
        if (!v) return true;
        if (!v->is_string()) return Fail(path, "expected a troop name");
        const std::string name = v->get<std::string>();
        std::optional<Army> a = ParseArmy(name);
        if (!a || *a == Army::None) return Fail(path, "unknown troop " + QuotedForMessage(name));
        out = *a;
        return true;
    }
    const json* Array(const json& obj, const char* key) {
        const json* v = Field(obj, "", key, true);
        // A missing list was already recorded by Field; this adds the message for a value of
        // another type, and the caller sees null in both cases.
        if (v && !v->is_array()) {
            Fail(key, "expected a list of units");
            return nullptr;
        }
        return v;
    }
};

// Calls `read(unit, path, isBlue)` for every unit object of "blue" then "red", stopping at the
// first problem.
template <class Read>
void ForEachUnit(Checker& c, const json& doc, Read&& read) {
    for (const char* side : {"blue", "red"}) {
        if (!c.ok()) return;
        const json* list = c.Array(doc, side);
        if (!list) return;
        // ok() is part of the condition because `read` reports only through the Checker; the loop
        // ends after the unit that failed.
        for (size_t i = 0; i < list->size() && c.ok(); ++i) {
            const json& u = (*list)[i];
            std::string path = std::string(side) + "[" + std::to_string(i) + "]";
            if (!u.is_object()) {
                c.Fail(path, "expected a unit object");
                return;
            }
            read(u, path, side[0] == 'b');
        }
    }
}

// %g drops trailing zeros and keeps six significant digits, so a message shows 12.5 and not
// 12.500000.
std::string Decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Walks the balance layout with the battle's own arithmetic (floats, columns wrapping below
// -zTop) and reports the first unit that would stand off the field.
std::string CheckBalanceLayout(const BalanceFile& f, const FieldLimits& limits) {
    // The tests are written as negated comparisons so that NaN, which compares false with
    // everything, is refused too. A step of 0 would never move down the column.
    if (!(f.zOffset > 0.0f)) return "zOffset: expected a number greater than 0";
    if (!(f.xOffset >= 0.0f)) return "xOffset: expected a number of at least 0";
    if (!(f.zTop >= 0.0f && f.zTop < limits.boundsZ))
        return "zTop: expected 0 <= zTop < " + std::to_string(static_cast<int>(limits.boundsZ)) + ", got " + Decimal(f.zTop);
    if (!(f.xPos > 0.0f && f.xPos < limits.boundsX))
        return "xPos: expected 0 < xPos < " + std::to_string(static_cast<int>(limits.boundsX)) + ", got " + Decimal(f.xPos);
    // Declared outside the loop over the sides because red goes on from the column distance blue
    // reached, while z starts again at zTop for each side.
    float xPos = f.xPos;
    for (const char* side : {"blue", "red"}) {
        const bool blue = side[0] == 'b';
        const auto& list = blue ? f.blue : f.red;
        float z = f.zTop;
        for (size_t i = 0; i < list.size(); ++i) {
            const float x = blue ? -xPos : xPos;
            // Tested when a unit is about to be placed, so a column that was opened by the last
            // unit but stays empty is no error. Comparing the distance before the sign is applied
            // serves both sides.
            if (!(xPos < limits.boundsX))
                return std::string(side) + "[" + std::to_string(i) + "]: laid out at x = " + Decimal(x) +
                       ", off the field (|x| < " + std::to_string(static_cast<int>(limits.boundsX)) +
                       "); use a smaller xPos, xOffset or fewer units";
            // With zTop 15 and zOffset 5, a column holds seven units, at 15, 10, 5, 0, -5, -10 and
            // -15; the next step gives -20 and wraps. Seven blue units at xPos 10 and xOffset 5
            // therefore make red start at x = 15.
            z -= f.zOffset;
            if (z < -f.zTop) {
                z = f.zTop;
                xPos += f.xOffset;
            }
        }
    }
    return "";
}

std::string UnitLabel(const char* side, size_t i, Army troop) {
    return std::string(side) + "[" + std::to_string(i) + "] (" + std::string(ArmyName(troop)) + ")";
}

}  // namespace

FileResult<BattleFile> ParseBattleFile(std::string_view text, const FieldLimits& limits, const PlacementBoxFn& placementBox) {
    json doc;
    std::string error;
    if (!ParseJson(text, doc, error)) return {std::nullopt, error};
    Checker c;
    BattleFile f;
    c.Keys(doc, "", {"seed", "environment", "blue", "red"});
    c.Seed(c.Field(doc, "", "seed", true), "seed", f.seed);
    c.Design(c.Field(doc, "", "environment", false), "environment", f.environment);
    ForEachUnit(c, doc, [&](const json& u, const std::string& path, bool isBlue) {
        PlacedUnit p;
        c.Keys(u, path, {"troop", "x", "z", "level"});
        c.Troop(c.Field(u, path, "troop", true), path + ".troop", p.troop);
        c.Number(c.Field(u, path, "x", true), path + ".x", p.x);
        c.Number(c.Field(u, path, "z", true), path + ".z", p.z);
        c.Level(c.Field(u, path, "level", false), path + ".level", p.level);
        if (!c.ok()) return;
        // The two ranges share no x: 0 itself is red's and is refused for blue. A unit that fails
        // here is still added to its list, which does no harm because the whole file is dropped
        // once the units are read.
        if (isBlue && !(p.x > -limits.boundsX && p.x < 0.0f))
            c.Fail(path + ".x", "blue units need -" + std::to_string(static_cast<int>(limits.boundsX)) + " < x < 0");
        else if (!isBlue && !(p.x >= 0.0f && p.x < limits.boundsX))
            c.Fail(path + ".x", "red units need 0 <= x < " + std::to_string(static_cast<int>(limits.boundsX)));
        else if (!(std::fabs(p.z) < limits.boundsZ))
            c.Fail(path + ".z", "units need |z| < " + std::to_string(static_cast<int>(limits.boundsZ)));
        (isBlue ? f.blue : f.red).push_back(p);
    });
    // Has to come before the overlap test, so that placementBox is asked only about known troops
    // at positions on the field.
    if (!c.ok()) return {std::nullopt, c.error};

    if (placementBox)
        if (std::string overlap = FindOverlap(f, placementBox); !overlap.empty()) return {std::nullopt, overlap};
    return {f, ""};
}

FileResult<BalanceFile> ParseBalanceFile(std::string_view text, const FieldLimits& limits) {
    json doc;
    std::string error;
    if (!ParseJson(text, doc, error)) return {std::nullopt, error};
    Checker c;
    BalanceFile f;
    c.Keys(doc, "", {"seed", "xPos", "zTop", "xOffset", "zOffset", "blue", "red"});
    c.Seed(c.Field(doc, "", "seed", true), "seed", f.seed);
    c.Number(c.Field(doc, "", "xPos", true), "xPos", f.xPos);
    c.Number(c.Field(doc, "", "zTop", false), "zTop", f.zTop);
    c.Number(c.Field(doc, "", "xOffset", false), "xOffset", f.xOffset);
    c.Number(c.Field(doc, "", "zOffset", false), "zOffset", f.zOffset);
    ForEachUnit(c, doc, [&](const json& u, const std::string& path, bool isBlue) {
        BalanceUnit b;
        c.Keys(u, path, {"troop", "level"});
        c.Troop(c.Field(u, path, "troop", true), path + ".troop", b.troop);
        c.Level(c.Field(u, path, "level", false), path + ".level", b.level);
        (isBlue ? f.blue : f.red).push_back(b);
    });
    // The layout is walked only with fields that passed, so its messages are never about a value
    // that could not be read.
    if (!c.ok()) return {std::nullopt, c.error};
    if (std::string e = CheckBalanceLayout(f, limits); !e.empty()) return {std::nullopt, e};
    return {f, ""};
}

// Compares each unit with all those before it, blue first and then red, so the later unit of a
// pair is named first and a red unit can be reported against a blue one. The work grows with the
// square of the unit count. `placementBox` must be callable, which ParseBattleFile tests before
// calling.
std::string FindOverlap(const BattleFile& f, const PlacementBoxFn& placementBox) {
    struct Placed {
        std::string label;
        Bounds box;
    };
    std::vector<Placed> placed;
    for (const char* side : {"blue", "red"}) {
        const auto& list = side[0] == 'b' ? f.blue : f.red;
        for (size_t i = 0; i < list.size(); ++i) {
            Placed p{UnitLabel(side, i, list[i].troop), placementBox(list[i].troop, list[i].x, list[i].z, side[0] == 'b')};
            for (const Placed& q : placed) {
                if (PlacementBoxesOverlap(p.box, q.box)) return p.label + " overlaps " + q.label;
            }
            placed.push_back(std::move(p));
        }
    }
    return "";
}

}  // namespace rf::sim
