#pragma once
// An item's place in a renderer's list (RenderLists), and the list: constant-time adding and
// removing by swapping the last item into the hole, so the order is no order.
#include <vector>

namespace rf {

// An item's place in one of the lists; a copy (a template instance) is not listed.
struct RenderListSlot {
    int index = -1;
    RenderListSlot() = default;
    RenderListSlot(const RenderListSlot&) {}
    RenderListSlot& operator=(const RenderListSlot&) { return *this; }
};

template <class T>
class RenderList {
public:
    void Add(T& item, RenderListSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void Remove(RenderListSlot& slot) {
        if (slot.index < 0) return;
        const auto i = static_cast<std::size_t>(slot.index);
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        slots_[i]->index = slot.index;
        items_.pop_back();
        slots_.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::vector<RenderListSlot*> slots_;
};

}  // namespace rf
