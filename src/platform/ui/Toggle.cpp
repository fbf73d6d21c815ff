/*
 * Applies on/off changes under the rules of an optional group. Clicks and setters meet in Set,
 * which lets the group settle the value before the graphic and this toggle's listeners see it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace rf {

bool Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return false;
    const bool previous = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Turning off the only toggle that is on, without allowSwitchOff, lands here too: isOn_
        // goes back to true, equals previous, and nothing is reported.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (isOn_ == previous) return false;
    ShowGraphic();
    return notify && onValueChanged.Invoke(isOn_) > 0;
}

void Toggle::ShowGraphic() {
    if (UiElement* g = graphic.Get()) g->SetEnabled(isOn_);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    return Set(!isOn_, true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    // An inactive toggle joins later, in OnEnable.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

}  // namespace rf
