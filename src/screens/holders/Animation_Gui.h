#pragma once
// The full-screen fade layer of the transitions; while shown (even at opacity 0) it takes every tap.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Animation_Gui : public Behaviour<Animation_Gui, ScreenHolder> {
public:
};

}  // namespace rf
