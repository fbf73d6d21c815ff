#include "platform/Ref.h"

#include <unordered_map>

namespace rf::detail {

namespace {
std::vector<uint32_t> g_freeSlots;
}  // namespace

// Set by World::Instantiate for the duration of one copy.
const std::unordered_map<const Identity*, CopyTarget>* g_copyMap = nullptr;
std::unordered_map<const Identity*, uint32_t>* g_reservedSlots = nullptr;

uint32_t RefTable::Acquire() {
    auto& gens = generations();
    if (!g_freeSlots.empty()) {
        uint32_t slot = g_freeSlots.back();
        g_freeSlots.pop_back();
        return slot;
    }
    if (gens.empty()) gens.reserve(1 << 16);
    gens.push_back(1);
    return static_cast<uint32_t>(gens.size() - 1);
}

void RefTable::Release(uint32_t slot) {
    auto& gens = generations();
    // A new generation invalidates every handle to the old occupant of the slot.
    ++gens[slot];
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
