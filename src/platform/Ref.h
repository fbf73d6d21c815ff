#pragma once
// Handles that read as none once their target is gone.
//
// Every scene object, transform and component is an `Identity`: it holds a slot in a process-wide
// table of generation counters, shared by every world and safe for worlds on different threads. A `Ref<T>` remembers the slot and the generation it saw; when the
// target is destroyed the slot's generation moves on and the handle reads as null. Pooled objects
// are reused rather than destroyed, so their handles stay valid across battles; a scene that is
// replaced destroys its objects, so handles into it go null instead of dangling.
//
// While a template is being copied (World::Instantiate), copying a Ref whose target lies inside the
// copied tree points the new Ref at the target's counterpart in the copy.
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rf {

class Identity;

namespace detail {
// Process-wide generation table. Slots are taken and given back under a lock; the counters sit in
// blocks that never move once made, so a handle lookup is two plain loads (no guard, no call, no
// lock) while another thread takes slots. A slot's counter is moved on only by whoever owns its
// object (the thread of that object's world); the counters are relaxed atomics because a stale
// handle on another thread may still read a slot that was given back and taken again there.
struct RefTable {
    static constexpr uint32_t kBlockBits = 14;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr uint32_t kBlocks = 1u << 14;  // 268 million slots
    static uint32_t Acquire();
    static void Release(uint32_t slot);
    static uint32_t Generation(uint32_t slot) { return Counter(slot).load(std::memory_order_relaxed); }
    // Moves the slot's generation on; only its owner calls it.
    static void Advance(uint32_t slot) {
        std::atomic<uint32_t>& c = Counter(slot);
        c.store(c.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    static std::atomic<uint32_t>& Counter(uint32_t slot) { return blocks[slot >> kBlockBits][slot & (kBlockSize - 1)]; }
    static inline std::atomic<uint32_t>* blocks[kBlocks] = {};
};
// Where a copied target lives in the copy being made by World::Instantiate.
struct CopyTarget {
    const Identity* identity;
    uint32_t slot;
    uint32_t generation;
};
// True while a copy is being made and `original` lies inside the copied tree.
bool RemapForCopy(const Identity* original, CopyTarget& out);
// During a copy, the slot reserved for the identity being constructed at `self`, if any.
bool TakeReservedSlot(const Identity* self, uint32_t& slot);
}  // namespace detail

// Base of everything a Ref can point at. Copying an Identity gives the copy a new slot.
class Identity {
public:
    Identity() : slot_(detail::RefTable::Acquire()), generation_(detail::RefTable::Generation(slot_)) {}
    Identity(const Identity&) {
        if (!detail::TakeReservedSlot(this, slot_)) slot_ = detail::RefTable::Acquire();
        generation_ = detail::RefTable::Generation(slot_);
    }
    Identity& operator=(const Identity&) { return *this; }
    virtual ~Identity() { detail::RefTable::Release(slot_); }

    uint32_t RefSlot() const { return slot_; }
    uint32_t RefGeneration() const { return generation_; }
    // Makes every handle to this object read as none from now on, although the object itself is
    // freed later (destruction is deferred to the end of the frame).
    void RetireRefs() {
        if (detail::RefTable::Generation(slot_) == generation_) detail::RefTable::Advance(slot_);
    }

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Assign(other.Get()); }
    Ref(const Ref& other) { CopyFrom(other); }
    Ref& operator=(const Ref& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }

    // The target, or null when none was set or it has been destroyed.
    T* Get() const {
        if (ptr_ == nullptr) return nullptr;
        return detail::RefTable::Generation(slot_) == generation_ ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr_ = nullptr; }

private:
    void Assign(T* target) {
        ptr_ = target;
        if (target) {
            const Identity* id = target;
            identity_ = id;
            slot_ = id->RefSlot();
            generation_ = id->RefGeneration();
        } else {
            identity_ = nullptr;
        }
    }
    // Copies need no complete T: the counterpart in a template copy lies at the same offset from
    // its Identity as the original does.
    void CopyFrom(const Ref& other) {
        ptr_ = other.ptr_;
        identity_ = other.identity_;
        slot_ = other.slot_;
        generation_ = other.generation_;
        detail::CopyTarget mapped;
        if (ptr_ && identity_ && detail::RefTable::Generation(slot_) == generation_ &&
            detail::RemapForCopy(identity_, mapped)) {
            auto shift = reinterpret_cast<const char*>(mapped.identity) - reinterpret_cast<const char*>(identity_);
            ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(ptr_) + shift);
            identity_ = mapped.identity;
            slot_ = mapped.slot;
            generation_ = mapped.generation;
        }
    }

    T* ptr_ = nullptr;
    const Identity* identity_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace rf
