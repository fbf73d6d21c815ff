#pragma once
// Helpers every reader of JSON text shares: a nesting bound checked before parsing (a deeply
// nested document would otherwise exhaust the stack when it is printed or walked), and quoting
// of outside text for one-line error messages.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rf {

// The deepest nesting of arrays and objects any file of the game needs is far below this.
constexpr int kMaxJsonDepth = 64;

// True when arrays and objects in `text` nest deeper than `limit` (brackets inside strings do
// not count). Scans without parsing, so it is safe on any input.
bool JsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

// `line` with its control characters (newlines, escape bytes...) written as escapes, so an
// error line that quotes outside text stays one line of printable text.
std::string PrintableLine(std::string_view line);

// `text` with control characters, quotes and backslashes escaped, cut after `maxBytes` bytes
// with "..." (for messages of other code, such as a parser's, that may quote outside text).
std::string EscapedForMessage(std::string_view text, std::size_t maxBytes = 160);

// `text` in double quotes with control characters, quotes and backslashes escaped
// ("Kni\nght"), so it always prints as part of one line. Long texts are cut after `maxBytes`
// bytes with "..." after the closing quote.
std::string QuotedForMessage(std::string_view text, std::size_t maxBytes = 80);

// Parses `text` into `out` (a nlohmann JSON type). Returns an empty text, or the problem in a
// few words: "nested deeper than 64 levels", or "not valid JSON: " and the parser's reason
// (numbers beyond a double included). Never throws.
template <class Json>
std::string ParseJsonText(std::string_view text, Json& out);

// A short description of a rejected value for a message: a number as written, a text quoted
// and cut, anything else by its kind ("a list", "an object", "true", "null").
template <class Json>
std::string JsonValueForMessage(const Json& v) {
    if (v.is_number()) return v.dump();
    if (v.is_string()) return QuotedForMessage(v.template get_ref<const typename Json::string_t&>());
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return v.dump();  // true, false or null
}

// The parser's message without its "[json.exception.parse_error.101] " tag, escaped and cut.
std::string JsonErrorReason(const char* what);

template <class Json>
std::string ParseJsonText(std::string_view text, Json& out) {
    if (JsonNestsDeeperThan(text)) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        out = Json();
        return "not valid JSON: " + JsonErrorReason(e.what());
    }
    return {};
}

}  // namespace rf
