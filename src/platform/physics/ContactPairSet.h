#pragma once
// A set of 64-bit keys (pairs of volume ids) for telling new contacts from continuing ones.
// Open addressing; clearing is O(1) (slots carry the generation that filled them), and the table
// only grows, so a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rf {

class ContactPairSet {
public:
    ContactPairSet();
    // Empties the set, keeping its capacity.
    void Clear();
    // Adds the key; false when it was present already.
    bool Insert(uint64_t key);
    bool Contains(uint64_t key) const;
    std::size_t size() const { return count_; }

private:
    std::size_t Slot(uint64_t key) const;
    void Grow();

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 1;
    std::size_t count_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace rf
