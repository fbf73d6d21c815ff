#include "tutorial/TutorialManager.h"

namespace rf {

void TutorialManager::NextStep() { ++nextStepCalls; }

}  // namespace rf
