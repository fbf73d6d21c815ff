/*
 * Formats host values and whole calls as readable text, with each argument going through ToString.
 */
#include "platform/host/Host.h"

#include <nlohmann/json.hpp>

namespace rf {

std::string HostValue::ToString() const {
    switch (kind) {
    case Kind::Int: return std::to_string(i);
    case Kind::Bool: return b ? "true" : "false";
    // dump() adds the quotes and escapes, and throws when the text is not valid UTF-8.
    case Kind::Text: return nlohmann::json(s).dump();
    case Kind::None: break;
    }
    return "";
}

std::string HostCallText(std::string_view method, const std::vector<HostValue>& args) {
    std::string text(method);
    text += '(';
    for (size_t k = 0; k < args.size(); ++k) {
        if (k) text += ", ";
        text += args[k].ToString();
    }
    text += ')';
    return text;
}

}  // namespace rf
