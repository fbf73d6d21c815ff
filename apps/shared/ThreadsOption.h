#pragma once
// --threads N of the window and the timedemo (the headless runner reads it with its other
// options): worker threads every battle of the run shares, 1 ... 256, the machine's cores when
// not given (or RAGFIELD_THREADS). The result of a battle never depends on it.
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/jobs/WorkerPool.h"

namespace rf::app {

constexpr int kMaxThreads = 256;

// Empty when `value` is a thread count (into `out`), else the one-line complaint.
inline std::string ParseThreads(const std::string& value, int& out) {
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (ec != std::errc() || p != value.data() + value.size() || out < 1 || out > kMaxThreads)
        return "--threads: expected a whole number 1 ... " + std::to_string(kMaxThreads) + ", got \"" + value + "\"";
    return {};
}

// The thread count when --threads is not given: RAGFIELD_THREADS when it holds a count (the test
// suite sets 1, so the many runs it starts at once do not each take every core), else one per core.
inline int DefaultThreads() {
    const char* env = std::getenv("RAGFIELD_THREADS");
    int n = 0;
    if (env && ParseThreads(env, n).empty()) return n;
    return WorkerPool::MachineThreads();
}

// The pool for `threads` (0: the default above).
inline std::unique_ptr<WorkerPool> MakeWorkers(int threads) {
    return std::make_unique<WorkerPool>(threads > 0 ? threads : DefaultThreads());
}

}  // namespace rf::app
