#pragma once
// The troop types in the order the set-up screen binds their toggles.
#include "core/Army.h"

namespace rf {

extern const Army kSetUpToggleOrder[kTroopCount];

}  // namespace rf
