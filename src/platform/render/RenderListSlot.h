#pragma once
// An item's place in a renderer's list (RenderLists), and the list: constant-time adding and
// removing by swapping the last item into the hole, so the order is no order. Each item may carry
// data of the renderer's own (`Extra`), made afresh when the item is listed.
#include <utility>
#include <vector>

namespace rf {

// An item's place in one of the lists; a copy (a template instance) is not listed.
struct RenderListSlot {
    int index = -1;
    RenderListSlot() = default;
    RenderListSlot(const RenderListSlot&) {}
    RenderListSlot& operator=(const RenderListSlot&) { return *this; }
};

struct NoExtra {};

template <class T, class Extra = NoExtra>
class RenderList {
public:
    void Add(T& item, RenderListSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
        extras_.emplace_back();
    }
    void Remove(RenderListSlot& slot) {
        if (slot.index < 0) return;
        const auto i = static_cast<std::size_t>(slot.index);
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        extras_[i] = std::move(extras_.back());
        slots_[i]->index = slot.index;
        items_.pop_back();
        slots_.pop_back();
        extras_.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    Extra& extra(std::size_t i) { return extras_[i]; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::vector<RenderListSlot*> slots_;
    std::vector<Extra> extras_;
};

}  // namespace rf
