#pragma once
// A host for tests and scripted play: it records every call with its arguments and answers from a
// table. A method that answers a value but is missing from the table fails, as a broken host call
// would; the methods that answer nothing always succeed. Described by a JSON file of answers:
// {"isTest": false, "getChannel": "oppo", "getAge": 12, "getReward": true, "getRuanZhu": "…"}
// ("isTest" is not an answer but the game's test-mode switch, kept in `isTest`).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace rf {

class RecordingHost final : public Host {
public:
    bool insideHost() const override { return true; }
    std::optional<HostValue> Call(std::string_view method, const std::vector<HostValue>& args) override;
    std::optional<bool> testMode() const override { return isTest; }

    std::map<std::string, HostValue, std::less<>> answers;
    std::optional<bool> isTest;
    // Every call so far as "method(args)"; TakeCalls empties the list.
    std::vector<std::string> calls;
    std::vector<std::string> TakeCalls();
};

struct RecordingHostLoad {
    std::unique_ptr<RecordingHost> host;
    std::string error;  // one line naming the file and the key
};
// Parses a description; `source` names it in errors.
RecordingHostLoad ParseRecordingHost(std::string_view text, const std::string& source);
RecordingHostLoad LoadRecordingHost(const std::filesystem::path& file);

}  // namespace rf
