#pragma once
// A pool of projectile copies, reduced to the reset a battle makes of it today; `resetCount`
// counts the resets. The copies, their looks and taking a free one come with the pools work.
#include "platform/Component.h"

namespace rf {

class BasicPoolManager : public Behaviour<BasicPoolManager> {
public:
    int resetCount = 0;

    // Hides every copy, so that all are free again.
    void ResetEverything();
};

}  // namespace rf
