#pragma once
// An on/off switch. Changing isOn through SetIsOn or a click calls the onValueChanged listeners
// with the new value (only when it really changes); SetIsOnWithoutNotify changes it silently but
// still obeys the group. `graphic` is the check mark: the toggle enables it while on and disables
// it while off (on every change and whenever the toggle is enabled).
// While on, an image on the toggle's object is outlined in `onOutlineColor` (when not clear).
// Listeners are not copied with the toggle; its group reference is (it points at the copy's group
// when the group was copied along).
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rf {

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable> {
public:
    UiEvent<bool> onValueChanged;
    Ref<UiElement> graphic;
    Color onOutlineColor = Color::Clear();

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    // Flips the value as a click does (a group may keep it on).
    bool Press() override;

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& e) override { Press(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    // Returns whether a listener ran.
    bool Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace rf
