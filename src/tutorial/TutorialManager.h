#pragma once
// The tutorial script, reduced to the step the battle controller advances when the tutorial battle
// ends; `nextStepCalls` counts those advances. The script itself comes with the tutorial work.
#include "platform/Component.h"

namespace rf {

class TutorialManager : public Behaviour<TutorialManager> {
public:
    int nextStepCalls = 0;

    // Goes on to the next step of the script.
    void NextStep();
};

}  // namespace rf
