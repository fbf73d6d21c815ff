#pragma once
// Hands the queued device input to the game once per frame: its Update publishes the world's
// InputSystem. Updates run after the frame's Starts, so no component gets input before its Start.
// Make it before the game's own objects (DesktopApp::Attach does) so that it updates first and
// every Update of the frame sees the new input.
#include "platform/Component.h"

namespace rf {

class InputPump : public Behaviour<InputPump> {
public:
    void Update() override;
};

}  // namespace rf
