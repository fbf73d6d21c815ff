#include "weapons/CrossPoolManager.h"

namespace rf {

void CrossPoolManager::ResetEverything() { ++resetCount; }

}  // namespace rf
