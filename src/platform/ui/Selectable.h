#pragma once
// Base of the controls the player operates (buttons, toggles, sliders). A control is interactable
// while its own flag is set, it is enabled on an object active in the hierarchy, and every
// CanvasGroup on its object and above is interactable. Its pointer state (hovered, held) follows
// the pointer events and gives the drawer a SelectionState; that state is never copied.
#include <cstdint>

#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiElement.h"

namespace rf {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public UiElement, public IPointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other) : UiElement(other), IPointerHandler(other), interactable(other.interactable) {}

    bool interactable = true;

    bool IsInteractable() const;
    SelectionState state() const;
    // Acts as a completed click on the control would; returns whether a listener ran. Refused
    // (false) while the control is not interactable.
    virtual bool Press() { return false; }

    uint32_t HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerEnter | kPointerExit; }
    void OnPointerDown(const PointerEvent& e) override { pointerDown_ = true; }
    void OnPointerUp(const PointerEvent& e) override { pointerDown_ = false; }
    void OnPointerEnter(const PointerEvent& e) override { pointerInside_ = true; }
    void OnPointerExit(const PointerEvent& e) override { pointerInside_ = false; }
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace rf
