/*
 * Reads typed values out of one JSON object and records problems as text lines instead of stopping
 * at the first. The typed readers look a field up through Get, which also notes its key as read,
 * and Finish then reports the keys nobody noted. The destructor calls Finish, so the error list is
 * complete only once the reader is gone or Finish has run. References cannot be followed while the
 * object tree is still growing, so they wait in ReferenceResolver until Resolve is called with the
 * finished root.
 */
#include "platform/templates/FieldReader.h"

#include <cmath>

#include "platform/JsonText.h"

namespace rf {

void DataErrors::Add(std::string line) {
    constexpr std::size_t kMaxLine = 600;
    line = PrintableLine(line);
    // The limit is measured after PrintableLine, because escaping can make the text longer.
    if (line.size() > kMaxLine) {
        // line[end] is the first byte to be dropped. If a three-byte character occupies bytes 599
        // to 601, byte 600 is a continuation byte, so end steps back to 599 and the whole
        // character goes.
        std::size_t end = kMaxLine;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;  // whole UTF-8 only
        line.resize(end);
        line += "...";
    }
    lines.push_back(std::move(line));
}

std::string DataErrors::Text() const {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}

void ReferenceResolver::Defer(std::string path, std::string fieldPath, std::function<bool(GameObject&)> assign) {
    pending_.push_back({std::move(path), std::move(fieldPath), std::move(assign)});
}

GameObject* ReferenceResolver::FindPath(GameObject& root, std::string_view path) {
    if (path == "." || path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void ReferenceResolver::Resolve(GameObject& root, DataErrors& errors) {
    // An assign callback must not call Defer on this resolver: growing pending_ here would
    // invalidate the loop.
    for (auto& p : pending_) {
        GameObject* go = FindPath(root, p.path);
        if (!go) {
            errors.Add(p.fieldPath + ": no object \"" + p.path + "\" in the template");
            continue;
        }
        go->MarkHeldByReference();
        // A false result means the object exists but lacks the component the field asks for.
        if (!p.assign(*go)) errors.Add(p.fieldPath + ": object \"" + p.path + "\" has no component of the needed kind");
    }
    // Emptied so that a second Resolve does not repeat these assignments.
    pending_.clear();
    // Checks may queue nothing further; they run once each.
    std::vector<std::function<void(GameObject&)>> checks = std::move(checks_);
    // A moved-from vector has no guaranteed content, hence the clear. A check that calls AfterAll
    // adds to checks_, not to the local list being walked, so it would wait for another Resolve.
    checks_.clear();
    for (auto& check : checks) check(root);
}

void ReferenceResolver::AfterAll(std::function<void(GameObject& root)> check) { checks_.push_back(std::move(check)); }

// The JSON object and the error list are held by reference and must outlive the reader. ok()
// compares the list's length with errorsBefore_, so lines that a nested reader adds to the same
// list count as well.
FieldReader::FieldReader(const Json& object, std::string path, DataErrors& errors, ReferenceResolver* refs)
    : object_(object), path_(std::move(path)), errors_(errors), refs_(refs), errorsBefore_(errors.lines.size()) {
    if (!object_.is_object()) {
        errors_.Add((path_.empty() ? std::string("value") : path_) + ": expected an object");
        // Keeps Finish from walking a value that has no keys.
        finished_ = true;
    }
}

// Does not mark the key as read, so a field that is merely tested here is still reported by
// Finish.
bool FieldReader::Has(std::string_view key) const { return object_.is_object() && object_.contains(key); }

void FieldReader::Skip(std::string_view key) { read_.emplace(key); }

void FieldReader::Fail(std::string_view key, std::string_view what) {
    errors_.Add((key.empty() ? (path_.empty() ? std::string("value") : path_) : Child(key)) + ": " + std::string(what));
}

// Returns whether the absence is an error. Enum negates this, so an absent optional enum field
// gives true with `out` unchanged, whereas the other readers give false.
bool FieldReader::Missing(std::string_view key, bool required) {
    read_.emplace(key);
    if (required) Fail(key, "missing field");
    return required;
}

const Json* FieldReader::Get(std::string_view key, bool required) {
    // Silent, because the constructor has already reported the wrong type.
    if (!object_.is_object()) return nullptr;
    // Marked before its type is known, so a malformed field is not reported a second time as
    // unknown.
    read_.emplace(key);
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) Fail(key, "missing field");
        return nullptr;
    }
    return &*it;
}

bool FieldReader::Float(std::string_view key, float& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_number()) {
        Fail(key, "expected a number");
        return false;
    }
    double d = v->get<double>();
    // Checked as a double, because converting a value beyond float's range is undefined. 1e39 is a
    // finite double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
        Fail(key, "number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::Int(std::string_view key, int32_t& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    // A number written as 2.0 is stored as floating point and is refused too.
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number");
        return false;
    }
    auto i = v->get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) {
        Fail(key, "whole number out of range");
        return false;
    }
    out = static_cast<int32_t>(i);
    return true;
}

bool FieldReader::Bool(std::string_view key, bool& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool FieldReader::String(std::string_view key, std::string& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_string()) {
        Fail(key, "expected a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

namespace {
// Requires exactly n numbers. Elements before a bad one have already been written, so callers pass
// a scratch array and copy it only on success.
bool Numbers(const Json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace

bool FieldReader::Vec2(std::string_view key, Vector2& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    float f[2];
    if (!Numbers(*v, f, 2)) {
        Fail(key, "expected [x, y]");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Vec3(std::string_view key, Vector3& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    float f[3];
    if (!Numbers(*v, f, 3)) {
        Fail(key, "expected [x, y, z]");
        return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Euler(std::string_view key, Quaternion& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    float f[3];
    if (!Numbers(*v, f, 3)) {
        Fail(key, "expected Euler angles [pitch, yaw, roll] in degrees");
        return false;
    }
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool FieldReader::FloatList(std::string_view key, std::vector<float>& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        Fail(key, "expected a list of numbers");
        return false;
    }
    // Collected separately so that a bad element leaves `out` untouched. An empty list is valid
    // and empties `out`.
    std::vector<float> r;
    for (const auto& e : *v) {
        if (!e.is_number()) {
            Fail(key, "expected a list of numbers");
            return false;
        }
        r.push_back(e.get<float>());
    }
    out = std::move(r);
    return true;
}

bool FieldReader::StringList(std::string_view key, std::vector<std::string>& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        Fail(key, "expected a list of texts");
        return false;
    }
    std::vector<std::string> r;
    for (const auto& e : *v) {
        if (!e.is_string()) {
            Fail(key, "expected a list of texts");
            return false;
        }
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return true;
}

// Checks a value the caller has already read and does not restore the old one. The bound is
// printed with six decimals, so 0.0001 appears as 0.000100.
bool FieldReader::AtLeast(std::string_view key, float value, float min) {
    if (value >= min) return true;
    Fail(key, "must be at least " + std::to_string(min));
    return false;
}

void FieldReader::Finish() {
    // An explicit call followed by the destructor's must not report the same fields twice.
    if (finished_) return;
    finished_ = true;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!read_.count(it.key())) Fail(it.key(), "unknown field");
}

}  // namespace rf
