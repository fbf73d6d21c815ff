#pragma once
// A fixed set of worker threads that run one job at a time, split into numbered chunks. The
// calling thread takes chunks too, and Run returns once every chunk is done, so whatever the
// chunks wrote is visible to the caller afterwards. Which thread runs which chunk varies from run
// to run: a chunk's work must not depend on it, and chunks of one job must not touch the same
// data. With one thread (or one chunk) everything runs on the caller, in chunk order.
//
// Callers from several threads take turns. Workers wait on a futex between jobs after a short
// spin, so an idle pool costs nothing. Nothing is allocated per run.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace rf {

class WorkerPool {
public:
    // `threads` counts the caller: 1 makes a pool without worker threads. At least 1.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that run chunks, the caller included.
    int threadCount() const { return static_cast<int>(workers_.size()) + 1; }
    // The machine's hardware threads (at least 1).
    static int MachineThreads();

    // Runs fn(chunk) for every chunk in [0, chunks) and returns when all are done. At most
    // kMaxChunks chunks.
    static constexpr int kMaxChunks = 0xffff;
    template <class Fn>
    void Run(int chunks, Fn&& fn) {
        using F = std::remove_reference_t<Fn>;
        RunChunks(chunks, const_cast<void*>(static_cast<const void*>(&fn)),
                  [](void* f, int chunk) { (*static_cast<F*>(f))(chunk); });
    }

private:
    using ChunkFn = void (*)(void*, int);
    void RunChunks(int chunks, void* context, ChunkFn fn);
    // Takes and runs chunks of the current job until none is left.
    void Work();
    void WorkerLoop();

    std::vector<std::thread> workers_;
    std::mutex callers_;  // one job at a time
    // The job: published before `ticket_` names it, valid until its last chunk is done.
    void* context_ = nullptr;
    ChunkFn fn_ = nullptr;
    // Job number (32 bits), its chunk count and the next chunk to take (16 bits each), taken by
    // compare-and-swap: a late worker never takes a chunk of a job it did not see published.
    std::atomic<uint64_t> ticket_{0};
    std::atomic<int> done_{0};       // chunks finished of the current job
    std::atomic<uint32_t> wake_{0};  // moves on with every job and at shutdown
    std::atomic<bool> stop_{false};
    uint32_t job_ = 0;
};

}  // namespace rf
