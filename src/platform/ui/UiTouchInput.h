#pragma once
// The touch input of a layer: while it is disabled, no element on its object or below takes
// pointer input (the layer may still be drawn). Screens switch it together with their Canvas.
#include "platform/Component.h"

namespace rf {

class UiTouchInput : public Behaviour<UiTouchInput> {};

}  // namespace rf
