/*
 * Measures how deep JSON text nests without parsing it, and turns outside text into printable
 * pieces for messages. The message functions cut the raw text with Head before AppendEscaped
 * expands it, so a byte limit counts input bytes, no escape is cut in half, and the result can be
 * longer than the limit. The depth scan shares nothing with them.
 */
#include "platform/JsonText.h"

#include <cstdio>

namespace rf {

bool JsonNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The next byte is skipped whatever it is, so an escaped quote does not end the
                // string.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns true at the third bracket and the rest is not read.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers are ignored, so "]][[" still counts as depth 2.
            --depth;
        }
    }
    return false;
}

namespace {

// The first `maxBytes` bytes of `text`, shortened so no UTF-8 sequence is cut in two.
std::string_view Head(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped. While it continues a sequence, the cut moves back:
    // bytes 61 C3 A9 with a limit of 2 keep only 61.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass the test for control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
}

}  // namespace

std::string PrintableLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            // Only control bytes take this way; quotes and backslashes are copied unchanged.
            AppendEscaped(out, std::string_view(&ch, 1));
        } else {
            out += ch;
        }
    }
    return out;
}

std::string JsonErrorReason(const char* what) {
    std::string_view reason(what);
    if (!reason.empty() && reason.front() == '[') {
        // Without a closing "] " the whole message is kept.
        const std::size_t close = reason.find("] ");
        if (close != std::string_view::npos) reason.remove_prefix(close + 2);
    }
    return EscapedForMessage(reason);
}

std::string EscapedForMessage(std::string_view text, std::size_t maxBytes) {
    std::string out;
    AppendEscaped(out, Head(text, maxBytes));
    if (text.size() > maxBytes) out += "...";
    return out;
}

std::string QuotedForMessage(std::string_view text, std::size_t maxBytes) {
    std::string out = "\"";
    AppendEscaped(out, Head(text, maxBytes));
    out += '"';
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace rf
