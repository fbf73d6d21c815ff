#include "tools/sim/JsonDocument.h"

#include <iostream>
#include <iterator>

#include "platform/WholeFile.h"

namespace rf::sim {

bool ReadDocument(const std::string& file, std::string& text) {
    if (file != "-") return ReadWholeFile(file, text);
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    using json = nlohmann::json;
    out = json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        // Parse again with exceptions only to get the position of the problem.
        try {
            json probe = json::parse(text.begin(), text.end());
            (void)probe;
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            auto colon = what.find("parse error");
            error = "malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon));
            return false;
        }
        error = "malformed JSON";
        return false;
    }
    if (!out.is_object()) {
        error = "expected a JSON object at the top";
        return false;
    }
    return true;
}

}  // namespace rf::sim
