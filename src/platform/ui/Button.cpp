/*
 * Reports a press as handled only if interactable and Invoke returns above zero.
 */
#include "platform/ui/Button.h"

namespace rf {

bool Button::Press() {
    if (!IsInteractable()) return false;
    return onClick.Invoke() > 0;
}

}  // namespace rf
