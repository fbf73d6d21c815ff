/*
 * Runs coroutines as timed routines. Start wraps a coroutine in an entry and runs it to its first
 * wait; each awaiter writes into the promise what it waits for, and Tick tests the innermost
 * coroutine of an entry and resumes it when that wait is over. Stopping only marks entries:
 * Compact later destroys their frames and recycles them, and it is held off while a Tick walks the
 * list. Coroutine frames and interned names live in tables shared by all schedulers.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/FrameProfile.h"
#include "platform/GameClock.h"

namespace rf {

// ---- coroutine frames from size-class free lists -------------------------------------------------
namespace {
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* g_freeFrames[kClasses] = {};

// Game times are compared with a little slack, so a wait of 0.5 s that began at 0 ends on the frame
// whose accumulated time is 0.49999999999999994.
constexpr double kTimeSlack = 1e-7;
}  // namespace

// Rounds the size up to a multiple of 64 and reuses a freed block of that class: 100 bytes give
// class 2, a 128-byte block. Class 31, 1984 bytes, is the largest that is pooled.
void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) return ::operator new(size);
    if (FreeBlock* b = g_freeFrames[cls]) {
        g_freeFrames[cls] = b->next;
        return b;
    }
    return ::operator new(cls * kClassSize);
}

// Must work out the same class as operator new, since blocks of one class are handed out as
// interchangeable.
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_freeFrames[cls];
    g_freeFrames[cls] = b;
}

// ---- nesting --------------------------------------------------------------------------------------
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->current = p.parent;
        return p.parent;  // the caller goes on at once
    }
    // An outermost routine stays suspended at its end, where Resume sees done() and Compact can
    // still destroy the frame.
    return std::noop_coroutine();
}

// Starts the child within the caller's turn by returning its handle. The child inherits the entry
// so that its own waits find the scheduler, and becomes `current`, the one Tick tests; the caller
// is marked Child until the child's end resumes it directly.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    auto& child = handle_.promise();
    child.parent = caller;
    child.entry = caller.promise().entry;
    caller.promise().wait = WaitKind::Child;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

// ---- awaiters -------------------------------------------------------------------------------------
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.until = p.entry ? p.entry->scheduler->clock().timeAsDouble() + seconds : 0.0;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.until = p.entry ? p.entry->scheduler->clock().realtimeAsDouble() + seconds : 0.0;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Frame;
    // Ready needs a greater count, so a wait begun in frame 10 ends in frame 11 at the earliest.
    p.frame = p.entry ? p.entry->scheduler->clock().frameCount() : 0;
}

// ---- scheduler ------------------------------------------------------------------------------------
namespace {
// Looks names up without making a string, so starting a routine by name allocates nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using NameIds = std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>>;

// Map nodes never move, so the names they hold can be pointed at.
NameIds& Ids() {
    static NameIds ids;
    return ids;
}
std::vector<const std::string*>& Names() {
    static std::vector<const std::string*> names;
    return names;
}
}  // namespace

uint32_t RoutineScheduler::Intern(std::string_view name) {
    NameIds& ids = Ids();
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Ids start at 1 and follow insertion order, so id n is found at names[n - 1] and 0 never
    // names anything.
    uint32_t id = static_cast<uint32_t>(ids.size() + 1);
    auto [at, added] = ids.emplace(std::string(name), id);
    Names().push_back(&at->first);
    return id;
}

const std::string* RoutineScheduler::NameOf(uint32_t id) {
    const auto& names = Names();
    return id >= 1 && id <= names.size() ? names[id - 1] : nullptr;
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineEntry* e : entries_)
        if (e->root) e->root.destroy();
    for (RoutineEntry* e : allEntries_) delete e;
}

RoutineEntry* RoutineScheduler::NewEntry() {
    if (RoutineEntry* e = freeEntries_) {
        freeEntries_ = e->nextFree;
        *e = RoutineEntry{};
        return e;
    }
    auto* e = new RoutineEntry{};
    allEntries_.push_back(e);
    return e;
}

void RoutineScheduler::Start(const void* owner, uint32_t name, Routine routine) {
    RoutineEntry* e = NewEntry();
    e->scheduler = this;
    e->owner = owner;
    e->name = name;
    e->root = routine.Release();
    e->current = e->root;
    // Set before the first Resume, because awaiters reach the clock through it. The entry is also
    // listed by then, so a body that stops itself by name is found.
    e->root.promise().entry = e;
    entries_.push_back(e);
    Resume(*e);  // the body runs at once up to its first wait
}

void RoutineScheduler::Stop(const void* owner, uint32_t name) {
    stopScans_ += entries_.size();
    for (RoutineEntry* e : entries_)
        if (!e->stopped && e->owner == owner && e->name == name) Finish(*e);
    // Inside a Tick the list must not shrink under its loop, so the last Tick to finish compacts
    // instead.
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    stopScans_ += entries_.size();
    for (RoutineEntry* e : entries_)
        if (!e->stopped && e->owner == owner) Finish(*e);
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    stopScans_ += entries_.size();
    for (RoutineEntry* e : entries_)
        if (!e->stopped) Finish(*e);
    if (ticking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(const void* owner, uint32_t name) const {
    for (const RoutineEntry* e : entries_)
        if (!e->stopped && e->owner == owner && e->name == name) return true;
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const RoutineEntry* e : entries_) n += e->stopped ? 0 : 1;
    return n;
}

bool RoutineScheduler::Ready(Routine::promise_type& p) const {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return clock_.frameCount() > p.frame;
        case WaitKind::Seconds: return clock_.frameTimeAsDouble() + kTimeSlack >= p.until;
        case WaitKind::RealSeconds: return clock_.realtimeAsDouble() + kTimeSlack >= p.until;
        case WaitKind::Until: return p.check(p.checkContext);
        case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.current.promise().wait = WaitKind::None;
    e.current.resume();
    e.running = false;
    if (e.root.done()) e.stopped = true;
    if (e.stopped) {
        // Set again because a Compact run while the body was active keeps this entry but clears
        // the flag. `e` may be recycled by the Compact below, so nothing reads it afterwards.
        needsCompact_ = true;
        if (ticking_ == 0) Compact();
    }
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    // Destroyed at the next compaction; a routine that stops itself is destroyed once its body
    // has returned to us.
    e.stopped = true;
    needsCompact_ = true;
}

// Moves surviving entries down without changing their order, so Tick keeps resuming in start
// order: A, B (stopped), C become A, C. A stopped entry whose body is still on the stack is kept
// until Resume gets control back.
void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* e = entries_[i];
        if (e->stopped && !e->running) {
            // Destroying the outermost frame also destroys a nested Routine held in it, and so the
            // whole chain.
            if (e->root) e->root.destroy();
            e->root = {};
            e->nextFree = freeEntries_;
            freeEntries_ = e;
        } else {
            entries_[out++] = e;
        }
    }
    entries_.resize(out);
}

void RoutineScheduler::Tick(FrameProfile* profile) {
    // A count and not a flag, so a nested Tick leaves compaction to the outermost one.
    ++ticking_;
    // Routines started during this pass are appended and ran their first part already.
    size_t count = entries_.size();
    // By index, since a resumed body may call Start and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = entries_[i];
        if (e->stopped || e->running) continue;
        if (!Ready(e->current.promise())) continue;
        if (profile) {
            const std::string* name = NameOf(e->name);
            ProfileScope scope(profile, FrameProfile::Text("routines"), name ? FrameProfile::Name(name) : FrameProfile::Key{});
            Resume(*e);
        } else {
            Resume(*e);
        }
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

}  // namespace rf
