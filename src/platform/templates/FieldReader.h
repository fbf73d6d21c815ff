#pragma once
// Checked reading of one JSON object of a data file. Every problem is recorded as one line that
// names the field by its path ("Knight: components.BotMovement.walkDistance: expected a number");
// reading goes on so that a file reports all its problems at once. Fields that are not read are
// reported as unknown when the reader finishes. References to other objects of a template are
// given as paths ("Skeleton/Hips/Head", "." for the root, "Body:CapsuleCollider" not needed: the
// field's type picks the component) and resolved once the whole object tree exists.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Quaternion.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace rf {

using Json = nlohmann::ordered_json;

// Problems found while loading data, each one line.
struct DataErrors {
    std::vector<std::string> lines;
    // Control characters of quoted keys and values are escaped and very long lines cut, so each
    // line stays one line of printable text.
    void Add(std::string line);
    bool empty() const { return lines.empty(); }
    // All lines joined by newlines.
    std::string Text() const;
};

// Resolves reference paths after an object tree is built.
class ReferenceResolver {
public:
    // Queues `assign(target)` for the object at `path` below `root` (reported if absent).
    void Defer(std::string path, std::string fieldPath, std::function<bool(GameObject&)> assign);
    // Queues a check of the whole built tree, run after every reference is resolved; it reports
    // its own problems (to the DataErrors it was given).
    void AfterAll(std::function<void(GameObject& root)> check);
    // Runs every queued assignment against the built tree, then the checks; problems go to `errors`.
    void Resolve(GameObject& root, DataErrors& errors);

    static GameObject* FindPath(GameObject& root, std::string_view path);

private:
    struct Pending {
        std::string path, fieldPath;
        std::function<bool(GameObject&)> assign;
    };
    std::vector<Pending> pending_;
    std::vector<std::function<void(GameObject&)>> checks_;
};

class FieldReader {
public:
    FieldReader(const Json& object, std::string path, DataErrors& errors, ReferenceResolver* refs = nullptr);
    FieldReader(const FieldReader&) = delete;
    // Reports the fields nobody read.
    ~FieldReader() { Finish(); }

    // No problem was recorded by this reader so far.
    bool ok() const { return errors_.lines.size() == errorsBefore_; }
    const std::string& path() const { return path_; }
    DataErrors& errors() { return errors_; }
    ReferenceResolver* references() const { return refs_; }
    bool Has(std::string_view key) const;
    // Marks a field as read without reading it.
    void Skip(std::string_view key);
    // Reports a problem with a field (or the object itself when `key` is empty).
    void Fail(std::string_view key, std::string_view what);

    // Each reader leaves `out` unchanged when the field is absent (then reported only if
    // `required`) or malformed.
    bool Float(std::string_view key, float& out, bool required = false);
    bool Int(std::string_view key, int32_t& out, bool required = false);
    bool Bool(std::string_view key, bool& out, bool required = false);
    bool String(std::string_view key, std::string& out, bool required = false);
    bool Vec2(std::string_view key, Vector2& out, bool required = false);
    bool Vec3(std::string_view key, Vector3& out, bool required = false);
    // Euler angles in degrees [pitch, yaw, roll].
    bool Euler(std::string_view key, Quaternion& out, bool required = false);
    bool FloatList(std::string_view key, std::vector<float>& out, bool required = false);
    bool StringList(std::string_view key, std::vector<std::string>& out, bool required = false);
    // A string that must be one of `names`; `out` gets the matching value.
    template <class E>
    bool Enum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names, bool required = false);
    // Lower and upper bounds for numbers already read.
    bool AtLeast(std::string_view key, float value, float min);
    // Raw access to a field for nested readers; null when absent (reported if `required`).
    const Json* Get(std::string_view key, bool required = false);
    std::string Child(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }

    // A reference to the object at a path below the template root; the component type T
    // (GameObject, Transform or a component) picks what is taken from that object.
    template <class T>
    bool Ref(std::string_view key, rf::Ref<T>& out, bool required = false);
    template <class T>
    bool RefList(std::string_view key, std::vector<rf::Ref<T>>& out, bool required = false);

    void Finish();

private:
    bool Missing(std::string_view key, bool required);
    template <class T>
    static bool Take(GameObject& go, rf::Ref<T>& out);

    const Json& object_;
    std::string path_;
    DataErrors& errors_;
    ReferenceResolver* refs_;
    std::set<std::string, std::less<>> read_;
    size_t errorsBefore_;
    bool finished_ = false;
};

template <class E>
bool FieldReader::Enum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names, bool required) {
    std::string s;
    if (!Has(key)) return !Missing(key, required);
    if (!String(key, s)) return false;
    for (const auto& [name, value] : names)
        if (s == name) {
            out = value;
            return true;
        }
    std::string allowed;
    for (const auto& n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n.first);
    Fail(key, "\"" + s + "\" is not one of " + allowed);
    return false;
}

template <class T>
bool FieldReader::Take(GameObject& go, rf::Ref<T>& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
        out = &go;
        return true;
    } else if constexpr (std::is_same_v<T, Transform>) {
        out = &go.transform();
        return true;
    } else {
        T* c = go.GetComponent<T>();
        out = c;
        return c != nullptr;
    }
}

template <class T>
bool FieldReader::Ref(std::string_view key, rf::Ref<T>& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (v->is_null()) {
        out = nullptr;
        return true;
    }
    if (!v->is_string()) {
        Fail(key, "expected a path to an object of the template");
        return false;
    }
    if (!refs_) {
        Fail(key, "references are not allowed here");
        return false;
    }
    rf::Ref<T>* target = &out;
    refs_->Defer(v->get<std::string>(), Child(key), [target](GameObject& go) { return Take(go, *target); });
    return true;
}

template <class T>
bool FieldReader::RefList(std::string_view key, std::vector<rf::Ref<T>>& out, bool required) {
    const Json* v = Get(key, required);
    if (!v) return false;
    if (!v->is_array()) {
        Fail(key, "expected a list of paths");
        return false;
    }
    if (!refs_) {
        Fail(key, "references are not allowed here");
        return false;
    }
    out.assign(v->size(), rf::Ref<T>{});
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& e = (*v)[i];
        std::string field = Child(key) + "[" + std::to_string(i) + "]";
        if (!e.is_string()) {
            errors_.Add(field + ": expected a path to an object of the template");
            continue;
        }
        rf::Ref<T>* target = &out[i];
        refs_->Defer(e.get<std::string>(), field, [target](GameObject& go) { return Take(go, *target); });
    }
    return true;
}

}  // namespace rf
