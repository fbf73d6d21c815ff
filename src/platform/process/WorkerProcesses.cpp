/*
 * Spreads numbered tasks over forked child processes and collects each one's bytes in the parent.
 * Every worker has two pipes: task numbers go down, results come up. The parent gives each worker
 * one task, polls the busy ones, stores a result and hands that worker the next number, until all
 * tasks are done or something fails. The work function needs no passing on, since fork copies it
 * into the child. The first failure ends the run; either way the pipes are closed and the children
 * waited for before returning.
 */
#include "platform/process/WorkerProcesses.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace rf {

namespace {

// A pipe may take only part of the data, so this continues from where the last write stopped and
// retries when a signal interrupts it. A size of 0 succeeds without a write.
bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// End of file counts as failure even in the middle of a record, so a caller never takes a partly
// filled buffer for a whole one.
bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A result on the wire: task number, then a length (negative: the task failed and the bytes
// say why), then the bytes.
bool SendResult(int fd, int32_t task, int32_t length, const std::string& bytes) {
    return WriteAll(fd, &task, sizeof task) && WriteAll(fd, &length, sizeof length) && WriteAll(fd, bytes.data(), bytes.size());
}

// Leaves the loop when the parent closes the task pipe, on a negative task number, or when a
// result cannot be sent.
[[noreturn]] void WorkerLoop(int tasksIn, int resultsOut, const std::function<std::string(int)>& work) {
    int32_t task = 0;
    while (ReadAll(tasksIn, &task, sizeof task) && task >= 0) {
        std::string bytes;
        int32_t length = 0;
        try {
            bytes = work(task);
            length = static_cast<int32_t>(bytes.size());
        } catch (const std::exception& e) {
            bytes = e.what();
            // The extra -1 keeps an empty message negative: 5 bytes are sent as -6, and none as
            // -1, where a plain minus would give 0 and read as success.
            length = -static_cast<int32_t>(bytes.size()) - 1;
        }
        if (!SendResult(resultsOut, task, length, bytes)) break;
    }
    // No destructors or stdio flushing: those belong to the parent's copy of this state.
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    int tasksOut = -1;   // parent writes task numbers
    int resultsIn = -1;  // parent reads results
    // The task handed out and not yet answered, or -1 when the worker is idle.
    int32_t busyWith = -1;
};

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

int ProcessorCount() {
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf reports failure as -1, which also ends up as one processor.
    return n < 1 ? 1 : static_cast<int>(n);
}

WorkerRun RunInWorkerProcesses(int taskCount, int jobs, const std::function<std::string(int task)>& work,
                               const std::function<void(int done)>& onResult) {
    WorkerRun run;
    if (taskCount <= 0) return run;
    run.results.resize(static_cast<size_t>(taskCount));
    // At least one worker and never more than there are tasks: 8 jobs for 3 tasks start 3, and 0
    // jobs start 1.
    const int count = std::max(1, std::min(jobs, taskCount));

    // A worker that has ended must show as an error here, not kill the parent on its next write.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    // Text still buffered at the fork would be copied into each child and could come out twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);

    std::vector<Worker> workers;
    auto fail = [&run](std::string message) {
        // Keeps the first message, which is nearest to the cause; later ones are dropped.
        if (run.error.empty()) run.error = std::move(message);
    };
    for (int k = 0; k < count && run.ok(); ++k) {
        int down[2], up[2];
        if (::pipe(down) != 0) {
            fail(std::string("cannot make a pipe: ") + std::strerror(errno));
            break;
        }
        if (::pipe(up) != 0) {
            fail(std::string("cannot make a pipe: ") + std::strerror(errno));
            ::close(down[0]), ::close(down[1]);
            break;
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            fail(std::string("cannot start a worker process: ") + std::strerror(errno));
            ::close(down[0]), ::close(down[1]), ::close(up[0]), ::close(up[1]);
            break;
        }
        // The child must close the ends it inherited from earlier workers: a spare write end of a
        // sibling's task pipe would keep that sibling from seeing end of input.
        if (pid == 0) {
            // The worker keeps only its own two ends.
            for (Worker& w : workers) CloseFd(w.tasksOut), CloseFd(w.resultsIn);
            ::close(down[1]);
            ::close(up[0]);
            WorkerLoop(down[0], up[1], work);
        }
        ::close(down[0]);
        ::close(up[1]);
        // With the parent's copy of up[1] closed, the end of the worker shows as end of file on
        // resultsIn.
        workers.push_back({pid, down[1], up[0], -1});
    }

    int next = 0, done = 0;
    auto handOut = [&](Worker& w) {
        if (next >= taskCount) {
            CloseFd(w.tasksOut);  // end of input: the worker leaves its loop
            return;
        }
        w.busyWith = next;
        if (!WriteAll(w.tasksOut, &next, sizeof next)) fail("worker " + std::to_string(w.pid) + " stopped before task " + std::to_string(next));
        ++next;
    };
    if (run.ok())
        for (Worker& w : workers) handOut(w);

    std::vector<pollfd> fds;
    while (run.ok() && done < taskCount) {
        fds.clear();
        // Idle workers are left out, because one that has finished and hung up would make poll
        // return at once each time.
        for (const Worker& w : workers)
            if (w.busyWith >= 0) fds.push_back({w.resultsIn, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            fail(std::string("cannot wait for the workers: ") + std::strerror(errno));
            break;
        }
        for (Worker& w : workers) {
            if (w.busyWith < 0 || !run.ok()) continue;
            bool ready = false;
            // A hang-up or error also counts as ready, so that the read below runs into it and
            // reports the worker's end.
            for (const pollfd& p : fds) ready |= p.fd == w.resultsIn && (p.revents & (POLLIN | POLLHUP | POLLERR));
            if (!ready) continue;
            int32_t task = -1, length = 0;
            if (!ReadAll(w.resultsIn, &task, sizeof task) || !ReadAll(w.resultsIn, &length, sizeof length) || task != w.busyWith) {
                fail("a worker process ended during task " + std::to_string(w.busyWith));
                break;
            }
            // Reverses the worker's encoding: -6 gives 5 bytes of message, -1 gives none.
            const size_t size = static_cast<size_t>(length < 0 ? -(static_cast<int64_t>(length) + 1) : length);
            std::string bytes(size, '\0');
            if (size > 0 && !ReadAll(w.resultsIn, bytes.data(), size)) {
                fail("a worker process ended during task " + std::to_string(task));
                break;
            }
            if (length < 0) {
                fail("task " + std::to_string(task) + " failed: " + bytes);
                break;
            }
            // Stored by task number, so the order of results does not depend on which worker
            // finishes first.
            run.results[static_cast<size_t>(task)] = std::move(bytes);
            w.busyWith = -1;
            ++done;
            if (onResult) onResult(done);
            handOut(w);
        }
    }

    for (Worker& w : workers) {
        CloseFd(w.tasksOut);
        CloseFd(w.resultsIn);
        // After a failure a worker may still be deep in a task, and the wait below would last
        // until it finished. After success, closing the pipes is enough to end it.
        if (!run.ok()) ::kill(w.pid, SIGKILL);
    }
    for (Worker& w : workers) {
        int status = 0;
        // Waits for each child so that none is left as a zombie, starting again when a signal
        // interrupts the wait.
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    // A failed run returns no partial results, only the error.
    if (!run.ok()) run.results.clear();
    return run;
}

}  // namespace rf
