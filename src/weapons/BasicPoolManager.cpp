#include "weapons/BasicPoolManager.h"

namespace rf {

void BasicPoolManager::ResetEverything() { ++resetCount; }

}  // namespace rf
