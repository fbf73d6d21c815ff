/*
 * Fetches the text of a runner input and parses it into a JSON object.
 */
#include "tools/sim/JsonDocument.h"

#include <iostream>
#include <iterator>

#include "platform/JsonText.h"
#include "platform/WholeFile.h"

namespace rf::sim {

bool ReadDocument(const std::string& file, std::string& text) {
    if (file != "-") return ReadWholeFile(file, text);
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    error = ParseJsonText(text, out);
    if (!error.empty()) return false;
    // Callers look up fields by name at once, so valid JSON such as `[]` or `3` is refused here.
    if (!out.is_object()) {
        error = "expected a JSON object at the top";
        return false;
    }
    return true;
}

}  // namespace rf::sim
