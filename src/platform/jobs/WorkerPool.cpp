/*
 * Runs the numbered chunks of one job on the caller and the workers together. RunChunks stores the
 * job, publishes its ticket, moves wake_ on and joins in through Work, where each thread claims
 * chunks by advancing the ticket. done_ counts finished chunks and tells the caller when it may
 * return. callers_ is held until then, so the next job cannot replace context_ and fn_ while a
 * chunk still uses them.
 */
#include "platform/jobs/WorkerPool.h"

#include <algorithm>
#include <cassert>

namespace rf {

namespace {

// How long a waiting thread polls before it sleeps: about the gap between two jobs of one frame.
constexpr int kSpins = 300;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The next chunk sits in the low 16 bits, so adding 1 to a ticket claims a chunk: job 7 with 3
// chunks goes from (7, 3, 1) to (7, 3, 2). The limit of 0xffff chunks keeps that from carrying
// into the count.
constexpr uint64_t Ticket(uint32_t job, uint32_t chunks, uint32_t next) {
    return (static_cast<uint64_t>(job) << 32) | (static_cast<uint64_t>(chunks) << 16) | next;
}
constexpr uint32_t ChunksOf(uint64_t ticket) { return static_cast<uint32_t>(ticket >> 16) & 0xffff; }
constexpr uint32_t NextOf(uint64_t ticket) { return static_cast<uint32_t>(ticket) & 0xffff; }

}  // namespace

WorkerPool::WorkerPool(int threads) {
    const int extra = std::max(threads, 1) - 1;
    workers_.reserve(static_cast<size_t>(extra));
    for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    // Set before wake_ moves: a worker that sees the new wake_ value checks stop_ next, and would
    // otherwise go back to waiting.
    stop_.store(true, std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int WorkerPool::MachineThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown.
    return n == 0 ? 1 : static_cast<int>(n);
}

void WorkerPool::RunChunks(int chunks, void* context, ChunkFn fn) {
    if (chunks <= 0) return;
    assert(chunks <= kMaxChunks);
    if (workers_.empty() || chunks == 1) {
        for (int i = 0; i < chunks; ++i) fn(context, i);
        return;
    }
    std::lock_guard<std::mutex> turn(callers_);
    context_ = context;
    fn_ = fn;
    // The count, like the context and function, must be in place before the ticket's release
    // store, because a thread that sees the ticket may run a chunk at once.
    done_.store(0, std::memory_order_relaxed);
    ++job_;
    ticket_.store(Ticket(job_, static_cast<uint32_t>(chunks), 0), std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
    Work();
    for (int spins = 0;;) {
        const int d = done_.load(std::memory_order_acquire);
        if (d >= chunks) break;
        if (++spins < kSpins)
            Pause();
        else
            done_.wait(d, std::memory_order_acquire);
    }
}

void WorkerPool::Work() {
    uint64_t t = ticket_.load(std::memory_order_acquire);
    for (;;) {
        const uint32_t chunks = ChunksOf(t), next = NextOf(t);
        if (next >= chunks) return;
        // A failed exchange loads the current ticket into t, so the loop checks again whether a
        // chunk is left.
        if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
        // The job stays published until this chunk is counted done.
        fn_(context_, static_cast<int>(next));
        // The release half of this add makes the chunk's writes visible to the caller's acquire
        // load of done_. Only the last chunk needs to wake the caller.
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == static_cast<int>(chunks)) done_.notify_all();
        t = ticket_.load(std::memory_order_acquire);
    }
}

void WorkerPool::WorkerLoop() {
    uint32_t seen = 0;
    for (;;) {
        for (int i = 0; i < kSpins && wake_.load(std::memory_order_acquire) == seen; ++i) Pause();
        // Returns at once if wake_ has already moved, so a job published during the spin or while
        // this worker was busy is not slept through.
        wake_.wait(seen, std::memory_order_acquire);
        seen = wake_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_acquire)) return;
        Work();
    }
}

}  // namespace rf
