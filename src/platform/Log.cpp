#include "platform/Log.h"

#include <cstdio>

namespace rf {

Log::Log(bool echoToStderr, std::size_t capacity) : echo_(echoToStderr), capacity_(capacity) {}

void Log::Write(std::string_view line) {
    // Callers may pass a line that already ends in a newline; the sink holds bare lines.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (echo_) {
        // Held under the stream lock so other stderr output cannot split the line.
        ::flockfile(stderr);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        ::funlockfile(stderr);
    }

    if (capacity_ == 0) {
        if (listener_) listener_(std::string(line));
        return;
    }
    if (lines_.size() >= capacity_) {
        // Reuse the oldest line's buffer for the newest one: a full log stops allocating text.
        std::string recycled = std::move(lines_.front());
        lines_.pop_front();
        recycled.assign(line);
        lines_.push_back(std::move(recycled));
    } else {
        lines_.emplace_back(line);
    }
    if (listener_) listener_(lines_.back());
}

bool Log::Contains(std::string_view text) const {
    for (const std::string& held : lines_) {
        if (held.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace rf
