#pragma once
// Events keyed by their type: a sender hands an event object to every handler registered for its
// type, in registration order. Registering returns a handle that unregisters that one handler;
// a handler unregistered while an event is being delivered is skipped from then on.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rf {

class EventBus;
class GameObject;

// Undoes one registration. Copies share the registration; unregistering twice is harmless, and a
// handle outliving its bus does nothing.
class UnRegisterHandle {
public:
    UnRegisterHandle() = default;
    void UnRegister();
    // Unregisters when `go` is destroyed (the object gets a small component that does it).
    void UnRegisterWhenGameObjectDestroyed(GameObject& go);

private:
    friend class EventBus;
    UnRegisterHandle(std::weak_ptr<EventBus*> bus, std::type_index type, uint64_t id) : bus_(std::move(bus)), type_(type), id_(id) {}
    std::weak_ptr<EventBus*> bus_;
    std::type_index type_ = typeid(void);
    uint64_t id_ = 0;
};

class EventBus {
public:
    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    template <class E>
    UnRegisterHandle Register(std::function<void(const E&)> handler) {
        return Add(typeid(E), [h = std::move(handler)](const void* e) { h(*static_cast<const E*>(e)); });
    }
    template <class E>
    void Send(const E& event) {
        Deliver(typeid(E), &event);
    }
    template <class E>
    void Send() {
        Send(E{});
    }
    void UnRegister(std::type_index type, uint64_t id);
    // Handlers registered for `E` now.
    template <class E>
    std::size_t HandlerCount() const {
        auto it = handlers_.find(typeid(E));
        return it == handlers_.end() ? 0 : it->second.size();
    }

private:
    struct Entry {
        uint64_t id;
        std::function<void(const void*)> call;
    };
    UnRegisterHandle Add(std::type_index type, std::function<void(const void*)> call);
    void Deliver(std::type_index type, const void* event);

    std::unordered_map<std::type_index, std::vector<Entry>> handlers_;
    uint64_t nextId_ = 1;
    // Handles hold a weak reference to this, so they know when the bus is gone.
    std::shared_ptr<EventBus*> self_;
};

}  // namespace rf
