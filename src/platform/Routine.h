#pragma once
// Timed routines: C++20 coroutines that wait game seconds, one frame, or until a condition holds.
//
//   Routine Blink() { for (;;) { Flash(); co_await WaitSeconds(0.5f); } }
//   StartRoutine("Blink", Blink());          // on a Component; StopRoutine("Blink") ends it
//
// A routine may co_await another Routine, which then runs to its end as part of the caller.
// Waits in game seconds follow the game clock, so a time scale of 0 holds them; a one-frame wait
// resumes on the next frame whatever the time scale. Coroutine frames come from a free list, so
// starting routines allocates nothing once the game has warmed up.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf {

class RoutineScheduler;
struct RoutineEntry;
class GameClock;
class FrameProfile;

enum class WaitKind : uint8_t { None, Frame, Seconds, RealSeconds, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;       // Seconds / RealSeconds
        uint64_t frame = 0;        // Frame: resume when the frame count exceeds this
        bool (*check)(void*) = nullptr;  // Until
        void* checkContext = nullptr;
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested call of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits `seconds` of game time (held while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real (unscaled) time.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until `condition()` is true, tested once per frame (not at once: use an if for that).
template <class F>
struct WaitUntil {
    F condition;
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::Until;
        p.check = [](void* ctx) -> bool { return (*static_cast<F*>(ctx))(); };
        p.checkContext = &condition;
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// One running routine: its owner, name and the innermost coroutine now running.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    uint32_t name = 0;
    Routine::Handle root;
    Routine::Handle current;
    bool running = false;
    bool stopped = false;
    RoutineEntry* nextFree = nullptr;
};

// Runs every routine of a world. Owned by World; components reach it through their StartRoutine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Name ids are shared by every owner; interning happens once per distinct name.
    static uint32_t Intern(std::string_view name);
    // The name an id was interned from (stable for the program's life); null for unknown ids.
    static const std::string* NameOf(uint32_t id);

    void Start(const void* owner, uint32_t name, Routine routine);
    void Stop(const void* owner, uint32_t name);
    void StopAll(const void* owner);
    // Stops every routine of every owner.
    void StopEverything();
    // Entries visited by the Stop calls so far (a measure of their work for the teardown checks).
    uint64_t stopScans() const { return stopScans_; }
    bool IsRunning(const void* owner, uint32_t name) const;
    std::size_t RunningCount() const;
    // Resumes every routine whose wait is over, in start order. Routines started meanwhile wait
    // for the next frame. With a profile, each resume's time goes to its routine's name.
    void Tick(FrameProfile* profile = nullptr);

    const GameClock& clock() const { return clock_; }

private:
    bool Ready(Routine::promise_type& p) const;
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void Compact();
    RoutineEntry* NewEntry();

    const GameClock& clock_;
    std::vector<RoutineEntry*> entries_;
    RoutineEntry* freeEntries_ = nullptr;
    std::vector<RoutineEntry*> allEntries_;
    bool needsCompact_ = false;
    int ticking_ = 0;
    uint64_t stopScans_ = 0;
};

}  // namespace rf
