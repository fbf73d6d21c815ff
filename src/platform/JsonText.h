#pragma once
// Helpers every reader of JSON text shares: a nesting bound checked before parsing (a deeply
// nested document would otherwise exhaust the stack when it is printed or walked), and quoting
// of outside text for one-line error messages.
#include <string>
#include <string_view>

namespace rf {

// The deepest nesting of arrays and objects any file of the game needs is far below this.
constexpr int kMaxJsonDepth = 64;

// True when arrays and objects in `text` nest deeper than `limit` (brackets inside strings do
// not count). Scans without parsing, so it is safe on any input.
bool JsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

// `text` with control characters, quotes and backslashes escaped, cut after `maxBytes` bytes
// with "..." (for messages of other code, such as a parser's, that may quote outside text).
std::string EscapedForMessage(std::string_view text, std::size_t maxBytes = 160);

// `text` in double quotes with control characters, quotes and backslashes escaped
// ("Kni\nght"), so it always prints as part of one line. Long texts are cut after `maxBytes`
// bytes with "..." after the closing quote.
std::string QuotedForMessage(std::string_view text, std::size_t maxBytes = 80);

}  // namespace rf
