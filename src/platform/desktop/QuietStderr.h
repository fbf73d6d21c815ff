#pragma once
// Sends the process's standard error to /dev/null while it lives. System sound and display
// libraries loaded by SDL (ALSA, Wayland, ...) print their own probing failures straight to file
// descriptor 2; the game says what matters in one line of its own instead.
namespace rf {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace rf
