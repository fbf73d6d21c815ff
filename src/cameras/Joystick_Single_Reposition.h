#pragma once
// The drag pad over the rest of the battle screen: a drag of one finger turns the battle camera
// by the finger's movement.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

class Camera_Best;

class Joystick_Single_Reposition : public Behaviour<Joystick_Single_Reposition>, public IPointerHandler {
public:
    bool isDraging = false;
    int32_t dragFingerID = -2;
    Ref<Camera_Best> cameraBest;

    void Reset();
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace rf
