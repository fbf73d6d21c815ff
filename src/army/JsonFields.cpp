/*
 * Reads typed members out of parsed JSON and keeps the first problem as text. The typed readers
 * fetch their value through Member, which gives null once an error is stored, so reads after a
 * failure leave their outputs untouched. The caller passes the path of the enclosing object, and
 * Join adds the key when a message is needed.
 */
#include "army/JsonFields.h"

#include "platform/JsonText.h"

#include <cmath>

namespace rf {

using nlohmann::json;

// An empty path stands for the file as a whole and leaves the path part out of the message.
bool JsonFields::Fail(const std::string& path, const std::string& what) {
    // Paths hold the file's own keys: escaped and cut, so the error stays one printable line.
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? PrintableLine(what) : EscapedForMessage(path) + ": " + PrintableLine(what));
    return false;
}

bool JsonFields::Parse(std::string_view text, json& out) {
    if (const std::string problem = ParseJsonText(text, out); !problem.empty()) return Fail("", problem);
    if (!out.is_object()) return Fail("", "expected a JSON object at the top");
    return true;
}

// Stops at the first unknown key. An empty object passes, since absent fields are left to Require.
bool JsonFields::Only(const json& obj, const std::string& path, std::initializer_list<const char*> fields) {
    if (!ok()) return false;
    if (!obj.is_object()) return Fail(path, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* f : fields) known |= it.key() == f;
        if (!known) return Fail(Join(path, it.key().c_str()), "unknown field");
    }
    return true;
}

bool JsonFields::Require(const json& obj, const std::string& path, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        if (!Member(obj, path, f)) return false;
    return true;
}

const json* JsonFields::Member(const json& obj, const std::string& path, const char* key) {
    if (!ok()) return nullptr;
    // On a value that is not an object, find gives end, so that case is reported as a missing
    // field too.
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Join(path, key), "missing field");
        return nullptr;
    }
    return &*it;
}

bool JsonFields::Int(const json& obj, const std::string& path, const char* key, int32_t& out) {
    const json* v = Member(obj, path, key);
    if (!v) return false;
    // The JSON type decides, not the value: 3.0 is stored as a float and refused.
    if (!v->is_number_integer()) return Fail(Join(path, key), "expected a whole number, got " + JsonValueForMessage(*v));
    // Converting an unsigned value above the int64_t range would wrap: 18446744073709551615 would
    // become -1 and pass. Large unsigned values are therefore replaced by 2147483648, one past the
    // limit, which the next test rejects.
    const int64_t i = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT32_MAX) ? int64_t(INT32_MAX) + 1 : v->get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return Fail(Join(path, key), "beyond 32 bits: " + JsonValueForMessage(*v));
    out = static_cast<int32_t>(i);
    return true;
}

bool JsonFields::Bool(const json& obj, const std::string& path, const char* key, bool& out) {
    const json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false, got " + JsonValueForMessage(*v));
    out = v->get<bool>();
    return true;
}

bool JsonFields::Text(const json& obj, const std::string& path, const char* key, std::string& out) {
    const json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_string()) return Fail(Join(path, key), "expected a text, got " + JsonValueForMessage(*v));
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Number(const json& obj, const std::string& path, const char* key, double& out) {
    const json* v = Member(obj, path, key);
    if (!v) return false;
    // Whole numbers pass as well, so 3 and 3.0 read the same.
    if (!v->is_number() || !std::isfinite(v->get<double>())) return Fail(Join(path, key), "expected a number, got " + JsonValueForMessage(*v));
    out = v->get<double>();
    return true;
}

const json* JsonFields::List(const json& obj, const std::string& path, const char* key) {
    const json* v = Member(obj, path, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(Join(path, key), "expected a list");
        return nullptr;
    }
    if (v->empty()) {
        Fail(Join(path, key), "the list is empty");
        return nullptr;
    }
    return v;
}

}  // namespace rf
