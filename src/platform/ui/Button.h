#pragma once
// A push button: a click (or Press) on an interactable button calls its onClick listeners.
// Listeners are run-time bindings and are not copied with the button (see UiEvent).
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rf {

class Button : public Behaviour<Button, Selectable> {
public:
    UiEvent<> onClick;

    bool Press() override;

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& e) override { Press(); }
};

}  // namespace rf
