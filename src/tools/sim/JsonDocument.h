#pragma once
// Reading the JSON documents of the runner (battle, balance and play files): one object at the
// top, or one line saying where the text is broken.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rf::sim {

// The text of a runner input: a file, or standard input for "-". False when it cannot be read.
bool ReadDocument(const std::string& file, std::string& text);

// False with `error` set ("not valid JSON: parse error at line 3, ...", "nested deeper than 64
// levels" or "expected a JSON object at the top") when `text` is not one JSON object.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace rf::sim
