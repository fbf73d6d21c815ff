#pragma once
// The loading layer: opaque and on top of everything while the screens warm up.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Loading_Gui : public Behaviour<Loading_Gui, ScreenHolder> {
public:
    float Loading_Delay = 0.3f;  // seconds the warm-up keeps every screen enabled
};

}  // namespace rf
