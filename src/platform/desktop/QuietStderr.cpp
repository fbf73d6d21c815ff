/*
 * Swaps descriptor 2 for /dev/null and later restores it from a saved copy; if either step of the
 * setup fails, stderr stays as it was.
 */
#include "platform/desktop/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace rf {

QuietStderr::QuietStderr() {
    // Text buffered earlier still reaches the real stderr.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // The copy takes descriptor 3 or above, leaving the standard ones alone.
    saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0) ::dup2(null, 2);
    ::close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
}

}  // namespace rf
