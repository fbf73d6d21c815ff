#pragma once
// Unregisters event handlers when its object is destroyed, so a screen's text that listens to
// an event stops listening together with the screen.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace rf {

class UnRegisterOnDestroyTrigger : public Behaviour<UnRegisterOnDestroyTrigger> {
public:
    UnRegisterOnDestroyTrigger() = default;
    // A copy of the object listens to nothing: the registrations belong to the original.
    UnRegisterOnDestroyTrigger(const UnRegisterOnDestroyTrigger& other) : Behaviour(other) {}
    void Add(const UnRegisterHandle& handle) { handles_.push_back(handle); }
    void OnDestroy() override;

private:
    std::vector<UnRegisterHandle> handles_;
};

}  // namespace rf
