#pragma once
// Field-by-field reading of game data files (levels, boss shop). The first problem found is kept
// as "FILE: PATH: what" (`levels.json: campaign[3].red[2].troop: unknown troop "Knigt"`); later
// reads then do nothing, so a loader can read on and test ok() once.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rf {

class JsonFields {
public:
    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Records a problem at `path` (the first one wins); returns false.
    bool Fail(const std::string& path, const std::string& what);

    // Parses `text` as one JSON object; false (with the parser's message) otherwise.
    bool Parse(std::string_view text, nlohmann::json& out);
    // Every member of `obj` must be one of `fields`, and each of `required` must be present.
    bool Only(const nlohmann::json& obj, const std::string& path, std::initializer_list<const char*> fields);
    bool Require(const nlohmann::json& obj, const std::string& path, std::initializer_list<const char*> fields);
    // Typed members; the value is left alone when the read fails.
    bool Int(const nlohmann::json& obj, const std::string& path, const char* key, int32_t& out);
    bool Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool& out);
    bool Text(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out);
    bool Number(const nlohmann::json& obj, const std::string& path, const char* key, double& out);
    // A non-empty list under `key`.
    const nlohmann::json* List(const nlohmann::json& obj, const std::string& path, const char* key);

    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    const nlohmann::json* Member(const nlohmann::json& obj, const std::string& path, const char* key);
    std::string file_;
    std::string error_;
};

}  // namespace rf
