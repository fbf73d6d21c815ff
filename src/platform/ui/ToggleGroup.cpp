/*
 * Tracks member toggles and switches them off through Toggle::Set, which in turn calls back into
 * the group. Loops that can run listeners walk a copy and look each pointer up in the live list
 * before using it, since a listener may remove a member.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace rf {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff;
    // Without this, Toggle::Set would turn the last member that is on back on.
    allowSwitchOff = true;
    std::vector<Toggle*> members = toggles_;  // a listener may change the membership
    for (Toggle* t : members)
        if (std::find(toggles_.begin(), toggles_.end(), t) != toggles_.end()) t->Set(false, notify);
    allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    std::vector<Toggle*> members = toggles_;
    for (Toggle* t : members)
        if (t != &on && std::find(toggles_.begin(), toggles_.end(), t) != toggles_.end()) t->Set(false, notify);
}

}  // namespace rf
