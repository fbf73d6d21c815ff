/*
 * Publishes the world's queued input once for each Update it receives.
 */
#include "platform/input/InputPump.h"

#include "platform/World.h"
#include "platform/input/InputSystem.h"

namespace rf {

void InputPump::Update() { world().system<InputSystem>().Publish(); }

}  // namespace rf
