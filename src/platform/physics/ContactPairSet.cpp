/*
 * Hash set with linear probing, where a slot counts as filled only if its stamp equals the current
 * stamp_. Insert keeps the table at most half full, so every probe ends at a free slot.
 */
#include "platform/physics/ContactPairSet.h"

#include <algorithm>

namespace rf {

namespace {
constexpr std::size_t kInitialCapacity = 256;
}

ContactPairSet::ContactPairSet() : keys_(kInitialCapacity), stamps_(kInitialCapacity, 0), mask_(kInitialCapacity - 1) {}

void ContactPairSet::Clear() {
    count_ = 0;
    // When the counter wraps to 0, old stamps could match again, so all are reset; 0 is reserved
    // for never filled slots.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
}

std::size_t ContactPairSet::Slot(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // Masking works as a modulo only because the capacity is a power of two.
    return static_cast<std::size_t>(h ^ (h >> 29)) & mask_;
}

bool ContactPairSet::Insert(uint64_t key) {
    // With 256 slots, the insert made at 128 keys doubles the table, since 129 * 2 exceeds 256.
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
        if (stamps_[i] != stamp_) {
            stamps_[i] = stamp_;
            keys_[i] = key;
            ++count_;
            return true;
        }
        if (keys_[i] == key) return false;
    }
}

bool ContactPairSet::Contains(uint64_t key) const {
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
        if (stamps_[i] != stamp_) return false;
        if (keys_[i] == key) return true;
    }
}

void ContactPairSet::Grow() {
    std::vector<uint64_t> oldKeys;
    std::vector<uint32_t> oldStamps;
    oldKeys.swap(keys_);
    oldStamps.swap(stamps_);
    const uint32_t live = stamp_;
    keys_.assign(oldKeys.size() * 2, 0);
    stamps_.assign(oldKeys.size() * 2, 0);
    mask_ = keys_.size() - 1;
    // Restarting the stamp is fine as the new slots hold 0; live keys are recognised by the saved
    // old stamp.
    stamp_ = 1;
    count_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldStamps[i] == live) Insert(oldKeys[i]);
}

}  // namespace rf
