#pragma once
// Plain debug lines with no level. Each line goes to an in-memory sink that tests and on-screen
// overlays read, and to stderr while echoing is on.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace rf {

class Log {
public:
    explicit Log(bool echoToStderr = true, std::size_t capacity = 4096);

    // Appends one line (a trailing newline is not needed).
    void Write(std::string_view line);
    // Lines still held, oldest first; at most `capacity` are kept.
    const std::deque<std::string>& Lines() const { return lines_; }
    // True when some held line contains `text`.
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

    void SetEchoToStderr(bool on) { echo_ = on; }
    bool EchoToStderr() const { return echo_; }
    // Called for every line after it is stored (an overlay may listen); one listener at a time.
    void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
    bool echo_;
    std::size_t capacity_;
    std::deque<std::string> lines_;
    std::function<void(const std::string&)> listener_;
};

}  // namespace rf
