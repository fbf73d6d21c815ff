#include "platform/Ref.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace rf::detail {

namespace {
// Slots handed out so far and those given back, under the lock.
std::mutex g_slotsLock;
uint32_t g_slotCount = 0;
std::vector<uint32_t> g_freeSlots;
}  // namespace

// Set by World::Instantiate for the duration of one copy, on the thread making it.
thread_local const std::unordered_map<const Identity*, CopyTarget>* g_copyMap = nullptr;
thread_local std::unordered_map<const Identity*, uint32_t>* g_reservedSlots = nullptr;

uint32_t RefTable::Acquire() {
    std::lock_guard<std::mutex> lock(g_slotsLock);
    if (!g_freeSlots.empty()) {
        uint32_t slot = g_freeSlots.back();
        g_freeSlots.pop_back();
        return slot;
    }
    const uint32_t slot = g_slotCount;
    if ((slot >> kBlockBits) >= kBlocks) throw std::length_error("more than 268 million scene objects and components");
    std::atomic<uint32_t>*& block = blocks[slot >> kBlockBits];
    if (block == nullptr) {
        block = new std::atomic<uint32_t>[kBlockSize];
        for (uint32_t i = 0; i < kBlockSize; ++i) block[i].store(1, std::memory_order_relaxed);
    }
    ++g_slotCount;
    return slot;
}

void RefTable::Release(uint32_t slot) {
    // A new generation invalidates every handle to the old occupant of the slot.
    Advance(slot);
    std::lock_guard<std::mutex> lock(g_slotsLock);
    g_freeSlots.push_back(slot);
}

bool RemapForCopy(const Identity* original, CopyTarget& out) {
    if (g_copyMap == nullptr) return false;
    auto it = g_copyMap->find(original);
    if (it == g_copyMap->end()) return false;
    out = it->second;
    return true;
}

bool TakeReservedSlot(const Identity* self, uint32_t& slot) {
    if (g_reservedSlots == nullptr) return false;
    auto it = g_reservedSlots->find(self);
    if (it == g_reservedSlots->end()) return false;
    slot = it->second;
    g_reservedSlots->erase(it);
    return true;
}

}  // namespace rf::detail
