#pragma once
// Screen of the second screens work; for now only its root layer exists.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Shop_Gui : public Behaviour<Shop_Gui, ScreenHolder> {
public:
};

}  // namespace rf
