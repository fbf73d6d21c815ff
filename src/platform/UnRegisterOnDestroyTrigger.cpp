/*
 * Unregisters every stored handle on destruction, then empties the list so a repeated call does
 * nothing.
 */
#include "platform/UnRegisterOnDestroyTrigger.h"

namespace rf {

void UnRegisterOnDestroyTrigger::OnDestroy() {
    for (UnRegisterHandle& h : handles_) h.UnRegister();
    handles_.clear();
}

}  // namespace rf
