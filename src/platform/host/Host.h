#pragma once
// The application the game may run inside (on phones: the one that owns videos, dialogs, the
// distribution channel, the age rating and the exit). The game calls it by method name with
// arguments and gets an int, a bool, a text or nothing back; the host calls the game by object and
// method name, delivered on the game thread at the next frame (see HostLink).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

struct HostValue {
    enum class Kind { None, Int, Bool, Text };
    Kind kind = Kind::None;
    int32_t i = 0;
    bool b = false;
    std::string s;

    static HostValue Int(int32_t v) { return {Kind::Int, v, false, {}}; }
    static HostValue Bool(bool v) { return {Kind::Bool, 0, v, {}}; }
    static HostValue Text(std::string v) { return {Kind::Text, 0, false, std::move(v)}; }
    // As the call records show it: 12, true, "text" (quoted), nothing for None.
    std::string ToString() const;
};

class Host {
public:
    virtual ~Host() = default;
    // Whether the game runs inside a host at all (false on the desktop).
    virtual bool insideHost() const = 0;
    // Calls `method` with `args`. The answer (Kind::None for a method that answers nothing), or
    // none when the call failed.
    virtual std::optional<HostValue> Call(std::string_view method, const std::vector<HostValue>& args) = 0;
    // The game's test-mode switch when the host's description sets it; none: the game's own.
    virtual std::optional<bool> testMode() const { return std::nullopt; }
};

// "method(arg, arg)", as calls are recorded.
std::string HostCallText(std::string_view method, const std::vector<HostValue>& args);

}  // namespace rf
