/*
 * Answers host calls from a table, keeps a text of each call, and builds such a host from JSON.
 * One map of method names and value kinds serves both sides: Call uses it to tell a missing answer
 * from a method that has nothing to answer, and ParseRecordingHost uses it to check keys and value
 * types. LoadRecordingHost reads the file and passes its text to the parser. A failure comes back
 * as an error text with no host.
 */
#include "platform/host/RecordingHost.h"

#include <limits>

#include "platform/JsonText.h"
#include "platform/WholeFile.h"

namespace rf {

namespace {

// The methods that answer a value, with the kind they answer.
const std::map<std::string, HostValue::Kind, std::less<>>& AnsweringMethods() {
    // The transparent std::less<> lets Call look up its string_view without building a
    // std::string.
    static const std::map<std::string, HostValue::Kind, std::less<>> methods = {
        {"getStatus", HostValue::Kind::Int},   {"getAdProj", HostValue::Kind::Bool}, {"getReward", HostValue::Kind::Bool},
        {"getChannel", HostValue::Kind::Text}, {"getRuanZhu", HostValue::Kind::Text}, {"getAge", HostValue::Kind::Int},
        {"getPlan", HostValue::Kind::Int},
    };
    return methods;
}

const char* KindName(HostValue::Kind kind) {
    switch (kind) {
    case HostValue::Kind::Int: return "a whole number";
    case HostValue::Kind::Bool: return "true or false";
    case HostValue::Kind::Text: return "a text";
    case HostValue::Kind::None: break;
    }
    return "nothing";
}

}  // namespace

std::optional<HostValue> RecordingHost::Call(std::string_view method, const std::vector<HostValue>& args) {
    // Recorded before the lookup, so a call that then fails is in the list too.
    calls.push_back(HostCallText(method, args));
    // A method outside the map gives an empty HostValue, even if answers has an entry for it;
    // nullopt is kept for a listed method without an answer.
    if (!AnsweringMethods().count(method)) return HostValue{};
    auto it = answers.find(method);
    if (it == answers.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> RecordingHost::TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

RecordingHostLoad ParseRecordingHost(std::string_view text, const std::string& source) {
    RecordingHostLoad out;
    nlohmann::json doc;
    if (std::string error = ParseJsonText(text, doc); !error.empty()) {
        out.error = source + ": " + error;
        return out;
    }
    if (!doc.is_object()) {
        out.error = source + ": expected an object of host answers";
        return out;
    }
    // The host stays local until every key has passed, so an early return leaves out.host null
    // beside the error.
    auto host = std::make_unique<RecordingHost>();
    for (auto item = doc.begin(); item != doc.end(); ++item) {
        const std::string key = item.key();
        const nlohmann::json& value = item.value();
        auto fail = [&](const std::string& why) { out.error = source + ": " + PrintableLine(key) + ": " + why; };
        if (key == "isTest") {
            if (!value.is_boolean()) {
                fail("expected true or false");
                return out;
            }
            host->isTest = value.get<bool>();
            continue;
        }
        auto method = AnsweringMethods().find(key);
        if (method == AnsweringMethods().end()) {
            fail("unknown key (isTest, getStatus, getAdProj, getReward, getChannel, getRuanZhu, getAge, getPlan)");
            return out;
        }
        const HostValue::Kind kind = method->second;
        // The JSON type must match the kind exactly: for getAge, 12 is taken, while 12.0, a quoted
        // "12" and 3000000000 end in the error below, the last because it does not fit 32 bits.
        if (kind == HostValue::Kind::Bool && value.is_boolean()) {
            host->answers[key] = HostValue::Bool(value.get<bool>());
        } else if (kind == HostValue::Kind::Text && value.is_string()) {
            host->answers[key] = HostValue::Text(value.get<std::string>());
        } else if (kind == HostValue::Kind::Int && value.is_number_integer() &&
                   value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            host->answers[key] = HostValue::Int(static_cast<int32_t>(value.get<int64_t>()));
        } else {
            fail(std::string("expected ") + KindName(kind));
            return out;
        }
    }
    out.host = std::move(host);
    return out;
}

RecordingHostLoad LoadRecordingHost(const std::filesystem::path& file) {
    std::string text;
    if (!ReadWholeFile(file.string(), text)) return {nullptr, file.string() + ": cannot read the file"};
    return ParseRecordingHost(text, file.string());
}

}  // namespace rf
