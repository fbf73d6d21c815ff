#pragma once
// A list of listeners an interface element calls with the same arguments (a click, a new value).
//
// Listeners are bound by code at run time and belong to the element that holds the event: copying
// the element (World::Instantiate of a template) gives the copy an empty list, so a copy never
// calls back into whatever the template was wired to. Whoever makes a copy binds it anew.
//
// Invoke calls the listeners present when it starts, in the order they were added. A listener
// removed during an Invoke (itself included) is not called afterwards; one added during an Invoke
// waits for the next one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rf {

using UiListenerId = uint32_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}  // listeners are never copied
    UiEvent& operator=(const UiEvent&) = delete;

    // Adds a listener; the id removes it again. An empty function is ignored (id 0).
    UiListenerId AddListener(Listener fn) {
        if (!fn) return 0;
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(fn), false}));
        return nextId_++;
    }
    // Removes the listener with that id; false when there is none.
    bool RemoveListener(UiListenerId id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.id != id || e.removed) continue;
            Drop(i);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i]->removed) Drop(i);
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }
    // Calls every listener; returns how many were called.
    int Invoke(Args... args) {
        ++invoking_;
        int called = 0;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            Entry& e = *entries_[i];  // entries keep their address while the list grows
            if (e.removed) continue;
            e.fn(args...);
            ++called;
        }
        if (--invoking_ == 0 && needsCompact_) {
            needsCompact_ = false;
            std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        }
        return called;
    }

private:
    struct Entry {
        UiListenerId id;
        Listener fn;
        bool removed;
    };
    void Drop(size_t i) {
        if (invoking_ > 0) {
            // A running listener must not be destroyed under itself: erase after the Invoke.
            entries_[i]->removed = true;
            needsCompact_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    UiListenerId nextId_ = 1;
    int invoking_ = 0;
    bool needsCompact_ = false;
};

}  // namespace rf
