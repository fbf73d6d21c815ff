#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off (their listeners hear
// false before the new one hears true). Unless allowSwitchOff, the toggle that is on cannot be
// turned off by a click or by SetIsOn(false) while no other is on. Only toggles enabled on active
// objects take part; the group does not switch one on by itself.
#include <vector>

#include "platform/Component.h"

namespace rf {

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Behaviour<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first member that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns every member off (allowed even without allowSwitchOff).
    void SetAllTogglesOff(bool notify = true);
    // Members in the order they joined.
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<Toggle*> toggles_;  // members unregister in OnDisable, before they can go away
};

}  // namespace rf
