#pragma once
// The matrix's progress line on stderr: battles done, the total and an estimate of the time left
// (from the wall clock, which only this line reads). On a terminal the line is rewritten in place
// at most ten times a second; elsewhere (a log file, a test) a line comes at every tenth of the
// work or once a minute, whichever is sooner.
#include <chrono>
#include <cstdio>
#include <string>

namespace rf::sim {

class MatrixProgress {
public:
    MatrixProgress(std::FILE* out, int total);
    void Update(int done);
    // The closing line with the wall time taken.
    void Finish();
    // Ends a line left open on a terminal, so an error that follows stands on its own line.
    void Abandon();

    // "3m 05s", "42s"
    static std::string FormatDuration(double seconds);

private:
    void Print(int done, bool last);

    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    int total_;
    bool terminal_;
    Clock::time_point start_, lastPrint_;
    int lastTenth_ = 0;
    int done_ = 0;
};

}  // namespace rf::sim
