/*
 * Keeps a list of handlers per event type, each under a number that its handle uses to remove it.
 * Delivery works from a snapshot of those numbers, so handlers may change the list while an event
 * is under way.
 */
#include "platform/EventBus.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UnRegisterOnDestroyTrigger.h"

namespace rf {

void UnRegisterHandle::UnRegister() {
    // The lock fails once the bus is destroyed, as the bus holds the lasting strong reference.
    if (auto bus = bus_.lock()) (*bus)->UnRegister(type_, id_);
    bus_.reset();
}

void UnRegisterHandle::UnRegisterWhenGameObjectDestroyed(GameObject& go) {
    auto* trigger = go.GetComponent<UnRegisterOnDestroyTrigger>();
    if (!trigger) trigger = &go.AddComponent<UnRegisterOnDestroyTrigger>();
    trigger->Add(*this);
}

EventBus::EventBus() : self_(std::make_shared<EventBus*>(this)) {}
EventBus::~EventBus() = default;

UnRegisterHandle EventBus::Add(std::type_index type, std::function<void(const void*)> call) {
    // Numbers are not reused, so an old handle cannot remove a later handler.
    const uint64_t id = nextId_++;
    handlers_[type].push_back({id, std::move(call)});
    return UnRegisterHandle(self_, type, id);
}

void EventBus::UnRegister(std::type_index type, uint64_t id) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

void EventBus::Deliver(std::type_index type, const void* event) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    // Handlers may register or unregister while the event goes round: walk the ids known now and
    // look each one up again before calling it.
    std::vector<uint64_t> ids;
    ids.reserve(it->second.size());
    for (const Entry& e : it->second) ids.push_back(e.id);
    // With handlers 1, 2 and 3, if 1 unregisters 3 and registers 4, then 2 still runs, 3 is
    // skipped and 4 waits for the next event.
    for (uint64_t id : ids) {
        auto& list = handlers_[type];
        auto found = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (found == list.end()) continue;
        auto call = found->call;  // the handler may unregister itself
        call(event);
    }
}

}  // namespace rf
