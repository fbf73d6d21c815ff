#pragma once
// Screen of the second screens work; for now only its root layer exists.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class LevelStats_Gui : public Behaviour<LevelStats_Gui, ScreenHolder> {
public:
};

}  // namespace rf
