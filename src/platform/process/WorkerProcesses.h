#pragma once
// Runs numbered tasks in forked worker processes, one thread each. The parent hands out task
// numbers one at a time over a pipe to whichever worker is free and collects every result by its
// number, so the results come back in task order whatever the number of workers and however the
// tasks were spread. A worker is a copy of the calling process made before the first task: what
// the caller loaded beforehand is shared, and nothing a task does reaches the parent or another
// worker except its result bytes.
#include <functional>
#include <string>
#include <vector>

namespace rf {

struct WorkerRun {
    std::vector<std::string> results;  // by task number
    std::string error;                 // one line, empty when every task returned
    bool ok() const { return error.empty(); }
};

// Runs tasks 0 ... taskCount - 1 as `work(task)` in min(jobs, taskCount) workers. `onResult`
// runs in the parent after each result with the number of tasks done. An exception thrown by a
// task, or a worker that ends before answering, stops the run with an error naming the task.
WorkerRun RunInWorkerProcesses(int taskCount, int jobs, const std::function<std::string(int task)>& work,
                               const std::function<void(int done)>& onResult = nullptr);

// The number of processors online (at least 1).
int ProcessorCount();

}  // namespace rf
