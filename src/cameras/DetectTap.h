#pragma once
// The tap detector of the battle screen: a press and release of one finger that never dragged
// (past the interface's drag threshold) and was not cancelled is a tap, reported to the tap
// manager. A second finger is ignored while the first is down.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

class TapManager;

class DetectTap : public Behaviour<DetectTap>, public IPointerHandler {
public:
    Ref<TapManager> tapManager;
    bool isDraging = false;
    int32_t dragFingerID = -2;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
};

}  // namespace rf
