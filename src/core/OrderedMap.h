#pragma once
// A dictionary from string keys that enumerates its entries in insertion order. Entries live in
// one vector (iterated in order) with a hash index from key to position beside it; lookups take
// a string_view without making a string. Adding a key that is present changes nothing; erasing
// keeps the order of the others. Iterating and looking up allocate nothing.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rf {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Appends (key, value); false and no change when the key is present.
    bool Add(std::string key, V value) {
        if (index_.find(std::string_view(key)) != index_.end()) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // The value of `key`, appended default-made when absent.
    V& operator[](std::string_view key) {
        if (V* v = Find(key)) return *v;
        Add(std::string(key), V{});
        return entries_.back().second;
    }
    // The value of `key`, or null when absent.
    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
    // Removes `key`; false when absent. The remaining entries keep their order.
    bool Erase(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_.find(std::string_view(entries_[i].first))->second = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entries in insertion order.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& at(std::size_t i) const { return entries_[i]; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace rf
