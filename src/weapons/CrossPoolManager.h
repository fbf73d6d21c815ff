#pragma once
// The pool of grave crosses, reduced to the reset a battle makes of it today; `resetCount` counts
// the resets. The crosses and burying come with the pools work.
#include "platform/Component.h"

namespace rf {

class CrossPoolManager : public Behaviour<CrossPoolManager> {
public:
    int resetCount = 0;

    // Hides every cross, so that all are free again.
    void ResetEverything();
};

}  // namespace rf
