/*
 * Reads, checks and holds the troop roster. Load reads the whole file and hands the text to Parse,
 * which runs a depth check and SyntaxCheck before it builds the document, then reads it troop by
 * troop with ReadTroop and FieldReader. The first problem ends the load with a message and no
 * roster, so a caller gets either a complete set or an error. Entries and categories are parallel
 * arrays in Army order, reached through ArmyIndex, where a negative index means the value is not a
 * troop.
 */
#include "army/Roster.h"

#include "army/DefaultContent.h"

#include "platform/JsonText.h"

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

// Roster file format (UTF-8 JSON):
//
//   {
//     "about": "free text for the reader (optional)",
//     "troops": [
//       {"troop": "Archer", "category": "ranged", "name": "弓箭手", "price": 30, "counterMax": 40,
//        "health": 80, "damage": 18, "attackSpeed": 0.8, "movementSpeed": 3.5, "hitDistance": 25,
//        "penetration": 1,
//        "levels": [{"healthPercent": 100, "damagePercent": 100, "attackSpeedPercent": 100,
//                    "movementSpeedPercent": 100, "price": 150}, {...}, {...}]},
//       ...
//     ]
//   }
//
// Every one of the 37 troop types appears exactly once ("troop" is its Army value name), with
// every field and exactly three levels; any order is accepted, the file keeps Army order. Unknown
// fields, a key given twice and values of the wrong kind or out of range are refused.

namespace rf {

namespace {

using nlohmann::json;

// Shared by the constructor and ReadTroop, so a troop has three levels whether it keeps its
// defaults or comes from the file.
constexpr std::size_t kLevelCount = 3;

// A first pass over the text that finds syntax errors (with their line and column) and keys
// given twice in one object, which a plain parse would silently collapse into the last one.
class SyntaxCheck {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The parser calls these handlers as it meets the tokens; true lets it go on, false stops it.
    // The values themselves are dropped, and just their position in an array is counted.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t, const string_t&) { return Value(); }
    bool string(string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        // Counts this object in the array around it, so it has to come before the push; afterwards
        // back() would be the new frame.
        Value();
        frames_.push_back(Frame{true, {}, {}, -1});
        return true;
    }
    bool key(string_t& key) {
        Frame& frame = frames_.back();
        // A second "price" in the second level of the fourth troop gives
        // "troops[3].levels[1].price: given twice". The path leaves out the current frame, whose
        // key is the one being reported.
        if (!frame.keys.insert(key).second) {
            const std::string outer = Path(frames_.size() - 1);
            error = (outer.empty() ? "" : outer + ".") + EscapedForMessage(key) + ": given twice";
            return false;
        }
        frame.key = key;
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Value();
        frames_.push_back(Frame{false, {}, {}, -1});
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = "not valid JSON: " + JsonErrorReason(ex.what());
        return false;
    }

    std::string error;

private:
    // One open object or array. `keys` and `key` serve objects; `index` serves arrays and starts
    // at -1, so the first element raises it to 0.
    struct Frame {
        bool isObject;
        std::set<std::string> keys;
        std::string key;
        int index;
    };

    bool Value() {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
        return true;
    }
    // "troops[3].levels[1]" for the first `depth` frames.
    std::string Path(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            const Frame& frame = frames_[i];
            if (frame.isObject) {
                if (!path.empty()) path += '.';
                path += frame.key;
            } else {
                path += '[';
                path += std::to_string(frame.index);
                path += ']';
            }
        }
        return path;
    }

    std::vector<Frame> frames_;
};

enum class Lower { AtLeastZero, AboveZero };

// Reads the fields of one JSON object, keeping the first problem as a finished message
// "<location><prefix><field>: <problem>". Once a problem is found further reads do nothing.
class FieldReader {
public:
    // The object is held by reference and has to outlive the reader. `location` brings its own ":
    // " and `prefix` its own dot, as in "roster.json: troops[3] (Archer): levels[1].price:
    // missing".
    FieldReader(const json& object, std::string location, std::string prefix)
        : object_(object), location_(std::move(location)), prefix_(std::move(prefix)) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    void Fail(std::string_view field, std::string_view problem) {
        // Keeps the earliest problem, so callers can read field after field and test Failed once
        // at the end.
        if (Failed()) return;
        // A field name may be any key of the file: escaped and cut, so the error stays one line.
        error_ = location_ + prefix_ + EscapedForMessage(field, 80) + ": " + std::string(problem);
    }

    // Refuses the first field (in key order) that is not in `known`.
    void OnlyKnown(std::initializer_list<std::string_view> known) {
        for (const auto& item : object_.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == item.key();
            if (!found) return Fail(item.key(), "unknown field");
        }
    }

    // The field's value, or null (and a "missing" problem) when absent.
    const json* Take(std::string_view field) {
        // The typed readers below fetch through here, so this one test turns them into no-ops
        // after a failure.
        if (Failed()) return nullptr;
        const auto it = object_.find(field);
        if (it == object_.end()) {
            Fail(field, "missing");
            return nullptr;
        }
        return &*it;
    }

    void Float(std::string_view field, float& out, Lower lower) {
        const json* v = Take(field);
        if (!v) return;
        if (!v->is_number()) return Fail(field, "expected a number");
        const double d = v->get<double>();
        // Tested before narrowing, since a double beyond float range has no defined float value:
        // 1e39 is refused here. The negated form refuses NaN as well.
        if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) {
            return Fail(field, "expected a number within float range");
        }
        const float f = float(d);
        // The limits look at the float, not the double: 1e-60 is above 0 as a double but narrows
        // to 0, so AboveZero refuses it.
        if (lower == Lower::AboveZero && !(f > 0.0f)) return Fail(field, "expected a number above 0");
        if (lower == Lower::AtLeastZero && !(f >= 0.0f)) return Fail(field, "expected a number of at least 0");
        out = f;
    }

    void Int(std::string_view field, int32_t& out, int32_t lowest) {
        const json* v = Take(field);
        if (!v) return;
        // A number written as 30.0 is stored as floating point and is refused here too.
        if (!v->is_number_integer()) return Fail(field, "expected a whole number");
        int64_t i = 0;
        if (v->is_number_unsigned()) {
            const uint64_t u = v->get<uint64_t>();
            // Large unsigned values are caught before the cast to int64_t, which would turn
            // 18446744073709551615 into -1.
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) {
                return Fail(field, "expected a whole number within 32 bits");
            }
            i = int64_t(u);
        } else {
            i = v->get<int64_t>();
        }
        if (i < lowest) return Fail(field, "expected a whole number of at least " + std::to_string(lowest));
        if (i > std::numeric_limits<int32_t>::max()) return Fail(field, "expected a whole number within 32 bits");
        out = int32_t(i);
    }

    // A text that is not empty.
    void Text(std::string_view field, std::string& out) {
        const json* v = Take(field);
        if (!v) return;
        if (!v->is_string()) return Fail(field, "expected a text");
        if (v->get_ref<const std::string&>().empty()) return Fail(field, "expected a non-empty text");
        out = v->get<std::string>();
    }

private:
    const json& object_;
    std::string location_;
    std::string prefix_;
    std::string error_;
};

std::string CategoryList() {
    std::string list;
    for (std::string_view name : kTroopCategoryNames) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

// Fills `entry` (whose `army` is set) from `object`; returns the first problem or "".
std::string ReadTroop(const json& object, const std::string& location, ArmyInspector& entry,
                      TroopCategory& category) {
    FieldReader r(object, location, "");
    r.OnlyKnown({"troop", "category", "name", "price", "counterMax", "health", "damage", "attackSpeed",
                 "movementSpeed", "hitDistance", "penetration", "levels"});
    r.Text("name", entry.name);
    std::string categoryName;
    r.Text("category", categoryName);
    if (!r.Failed()) {
        if (const auto parsed = ParseTroopCategory(categoryName)) {
            category = *parsed;
        } else {
            r.Fail("category", QuotedForMessage(categoryName) + " is not one of " + CategoryList());
        }
    }
    r.Int("price", entry.price, 0);
    r.Int("counterMax", entry.counterMax, 1);
    r.Float("health", entry.health, Lower::AboveZero);
    r.Float("damage", entry.damage, Lower::AtLeastZero);
    r.Float("attackSpeed", entry.attackSpeed, Lower::AtLeastZero);
    r.Float("movementSpeed", entry.movementSpeed, Lower::AtLeastZero);
    r.Float("hitDistance", entry.hitDistance, Lower::AtLeastZero);
    r.Int("penetration", entry.penetration, 1);
    const json* levels = r.Take("levels");
    // Past this test `levels` is not null, because Take returns null only together with a failure.
    if (r.Failed()) return r.Error();
    if (!levels->is_array()) {
        r.Fail("levels", "expected an array");
        return r.Error();
    }
    if (levels->size() != kLevelCount) {
        r.Fail("levels", "expected " + std::to_string(kLevelCount) + " levels, found " + std::to_string(levels->size()));
        return r.Error();
    }

    entry.StatsValuesLvL.assign(kLevelCount, StatsValues{});
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const std::string prefix = "levels[" + std::to_string(i) + "]";
        const json& levelObject = (*levels)[i];
        if (!levelObject.is_object()) return location + prefix + ": expected an object";
        StatsValues& level = entry.StatsValuesLvL[i];
        FieldReader l(levelObject, location, prefix + ".");
        l.OnlyKnown({"healthPercent", "damagePercent", "attackSpeedPercent", "movementSpeedPercent", "price"});
        l.Float("healthPercent", level.healthPercent, Lower::AboveZero);
        l.Float("damagePercent", level.damagePercent, Lower::AtLeastZero);
        l.Float("attackSpeedPercent", level.attackSpeedPercent, Lower::AtLeastZero);
        l.Float("movementSpeedPercent", level.movementSpeedPercent, Lower::AtLeastZero);
        l.Int("price", level.price, 0);
        if (l.Failed()) return l.Error();

        // A base stat and a percentage can each fit a float while the result does not, such as a
        // health of 3e38 at 200 percent. The check needs the base stats and this level already
        // filled in.
        const StatsFinal s = entry.ReturnFinalStats(int(i));
        if (!std::isfinite(s.healthFinal) || !std::isfinite(s.damageFinal) || !std::isfinite(s.attackSpeedFinal) ||
            !std::isfinite(s.movementSpeedFinal)) {
            return location + prefix + ": the final stats are beyond float range";
        }
    }
    return {};
}

}  // namespace

Roster::Roster() {
    // Defaults: a troop is named after its Army value, bosses are Epic and the rest Melee. Parse
    // starts from such a roster and replaces the slots, so these values show in a Roster that was
    // not loaded.
    for (std::size_t i = 0; i < kTroopCount; ++i) {
        ArmyInspector& entry = entries_[i];
        entry.army = kAllArmies[i];
        entry.name = std::string(ArmyName(entry.army));
        entry.StatsValuesLvL.assign(kLevelCount, StatsValues{});
        categories_[i] = IsBoss(entry.army) ? TroopCategory::Epic : TroopCategory::Melee;
    }
}

RosterLoadResult Roster::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::FILE* f = std::fopen(file.c_str(), "rbe");
    if (!f) return {std::nullopt, source + ": cannot read (" + std::strerror(errno) + ")"};
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. An empty file
    // is no read error; Parse refuses it as invalid JSON.
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int err = errno;
    std::fclose(f);
    if (failed) return {std::nullopt, source + ": cannot read (" + std::strerror(err) + ")"};
    return Parse(text, source);
}

RosterLoadResult Roster::Parse(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    auto refuse = [&](const std::string& problem) { return RosterLoadResult{std::nullopt, source + ": " + problem}; };

    // The limit comes ahead of both parses, so neither of them meets deeper nesting.
    if (JsonNestsDeeperThan(text)) return refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    SyntaxCheck check;
    if (!json::sax_parse(text, &check) || !check.error.empty()) {
        return refuse(check.error.empty() ? "not valid JSON" : check.error);
    }
    // The second parse builds the document, with exceptions off, so a failure shows as a discarded
    // value. Repeated keys have been refused by now, so nothing collapses here.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("not valid JSON");
    if (!doc.is_object()) return refuse("expected an object at the top level");

    FieldReader top(doc, source + ": ", "");
    top.OnlyKnown({"about", "troops"});
    // "about" is optional, so it is not fetched with Take. contains has to come first, because
    // operator[] on a const document needs the key to exist.
    if (!top.Failed() && doc.contains("about") && !doc["about"].is_string()) top.Fail("about", "expected a text");
    const json* troops = top.Take("troops");
    if (top.Failed()) return {std::nullopt, top.Error()};
    if (!troops->is_array()) return refuse("troops: expected an array");

    // Filled locally and moved out at the end, so an early return drops a half-filled roster.
    Roster roster;
    std::array<int, kTroopCount> seenAt;
    // The file position of each troop by Army index, -1 while unseen. It serves the duplicate
    // message and the list of missing troops.
    seenAt.fill(-1);
    for (std::size_t i = 0; i < troops->size(); ++i) {
        const json& object = (*troops)[i];
        const std::string at = "troops[" + std::to_string(i) + "]";
        if (!object.is_object()) return refuse(at + ": expected an object");
        // Read ahead of the other fields, because the messages about those name the troop.
        const auto troop = object.find("troop");
        if (troop == object.end()) return refuse(at + ": troop: missing");
        if (!troop->is_string()) return refuse(at + ": troop: expected a text");
        const std::string& troopName = troop->get_ref<const std::string&>();
        const std::optional<Army> army = ParseArmy(troopName);
        // IsTroop matters for the array accesses below, which use the index without a check of
        // their own.
        if (!army || !IsTroop(*army)) return refuse(at + ": troop: " + QuotedForMessage(troopName) + " is not a troop type");
        const int index = ArmyIndex(*army);
        const std::string location = source + ": " + at + " (" + troopName + "): ";
        if (seenAt[std::size_t(index)] >= 0) {
            return {std::nullopt, location + "troop: " + troopName + " is already troops[" +
                                      std::to_string(seenAt[std::size_t(index)]) + "]"};
        }
        seenAt[std::size_t(index)] = int(i);

        ArmyInspector entry;
        entry.army = *army;
        TroopCategory category = TroopCategory::Melee;
        std::string problem = ReadTroop(object, location, entry, category);
        if (!problem.empty()) return {std::nullopt, std::move(problem)};
        roster.entries_[std::size_t(index)] = std::move(entry);
        roster.categories_[std::size_t(index)] = category;
    }

    std::string missing;
    for (std::size_t i = 0; i < kTroopCount; ++i) {
        // Unknown and repeated troops are refused above, so what can still be wrong is a gap. The
        // gaps are gathered into one message, in Army order.
        if (seenAt[i] >= 0) continue;
        if (!missing.empty()) missing += ", ";
        missing += ArmyName(kAllArmies[i]);
    }
    if (!missing.empty()) return refuse("troops: no entry for " + missing);
    return {std::move(roster), {}};
}

std::filesystem::path Roster::DefaultFile() { return DefaultContentDir() / "roster.json"; }

ArmyInspector* Roster::Find(Army army) {
    const int i = ArmyIndex(army);
    return i < 0 ? nullptr : &entries_[std::size_t(i)];
}

const ArmyInspector* Roster::Find(Army army) const {
    const int i = ArmyIndex(army);
    return i < 0 ? nullptr : &entries_[std::size_t(i)];
}

ArmyInspector& Roster::Get(Army army) {
    const int i = ArmyIndex(army);
    assert(i >= 0 && "Roster::Get needs one of the 37 troop types");
    // With asserts compiled out, a value without an index yields the first entry instead of
    // reading outside the array. Use Find when the value may not be a troop.
    return entries_[std::size_t(i < 0 ? 0 : i)];
}

const ArmyInspector& Roster::Get(Army army) const {
    const int i = ArmyIndex(army);
    assert(i >= 0 && "Roster::Get needs one of the 37 troop types");
    return entries_[std::size_t(i < 0 ? 0 : i)];
}

const ArmyInspector* Roster::FindBoss(std::string_view bossId) const {
    // Boss ids are Army value names. An unknown name and the name of an ordinary troop both give
    // null.
    const std::optional<Army> army = ParseArmy(bossId);
    return army && IsBoss(*army) ? Find(*army) : nullptr;
}

TroopCategory Roster::CategoryOf(Army army) const {
    const int i = ArmyIndex(army);
    // Melee also stands for a value that is not a troop, so the result alone does not tell the two
    // apart.
    return i < 0 ? TroopCategory::Melee : categories_[std::size_t(i)];
}

void Roster::SetCategory(Army army, TroopCategory category) {
    const int i = ArmyIndex(army);
    if (i >= 0) categories_[std::size_t(i)] = category;
}

void Roster::BindPreferences(PreferenceStore* store) {
    // Reaches the entries this roster holds now. Load and Parse bind no store, so a freshly loaded
    // roster needs its own call.
    for (ArmyInspector& entry : entries_) entry.SetPreferenceStore(store);
}

}  // namespace rf
