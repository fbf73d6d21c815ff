/*
 * Throttles and prints a count of finished battles. Update stores the count and decides whether a
 * line is due, Print builds and flushes it, and Finish prints the last stored count with the
 * elapsed time. An equal lastPrint_ and start_ means Update has printed nothing yet, which Abandon
 * relies on.
 */
#include "tools/sim/MatrixProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace rf::sim {

MatrixProgress::MatrixProgress(std::FILE* out, int total)
    : out_(out), total_(total), terminal_(::isatty(::fileno(out)) == 1), start_(Clock::now()), lastPrint_(start_) {}

std::string MatrixProgress::FormatDuration(double seconds) {
    // Rounding comes before the split into minutes, so 59.6 gives "1m 00s", not "60s".
    const long s = std::lround(std::max(seconds, 0.0));
    char buf[48];
    if (s >= 60)
        std::snprintf(buf, sizeof buf, "%ldm %02lds", s / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lds", s);
    return buf;
}

void MatrixProgress::Update(int done) {
    done_ = done;
    const Clock::time_point now = Clock::now();
    const double sinceLast = std::chrono::duration<double>(now - lastPrint_).count();
    const int tenth = total_ > 0 ? done * 10 / total_ : 10;
    const bool due = terminal_ ? sinceLast >= 0.1 : (tenth > lastTenth_ || sinceLast >= 60.0);
    // The full count is left to Finish, so the closing line is not printed twice.
    if (!due || done >= total_) return;
    lastTenth_ = tenth;
    lastPrint_ = now;
    Print(done, false);
}

void MatrixProgress::Finish() { Print(done_, true); }

void MatrixProgress::Abandon() {
    if (terminal_ && lastPrint_ != start_) std::fputc('\n', out_);
}

void MatrixProgress::Print(int done, bool last) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    std::string line = "ragfield-sim: matrix " + std::to_string(done) + "/" + std::to_string(total_) + " battles";
    // The estimate assumes an even pace: 25 of 100 battles in 10 s leaves 10 / 25 * 75 = 30 s.
    if (last)
        line += " in " + FormatDuration(elapsed);
    else if (done > 0)
        line += ", about " + FormatDuration(elapsed / done * (total_ - done)) + " left";
    if (terminal_)
        std::fprintf(out_, "\r%s\x1b[K%s", line.c_str(), last ? "\n" : "");
    else
        std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

}  // namespace rf::sim
