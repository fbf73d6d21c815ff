#pragma once
// Picks the death animation variant at random each time the animator on this object enters the
// death sub-state machine (set by AttachTo): "RandomDeathID" = a uniform random integer
// in [0, range) from the world's seeded source.
#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/animation/AnimatorStateMachineListener.h"

namespace rf {

class RandomAnim_Death : public Behaviour<RandomAnim_Death>, public AnimatorStateMachineListener {
public:
    int32_t stateMachineHash = 0;  // the sub-state machine this listens to (set by AttachTo)
    int32_t range = 0;             // number of death variants (template)
    int32_t random_id = 0;         // last value drawn

    // Listens to the sub-state machine named `machineName`.
    void AttachTo(std::string_view machineName);
    // Draws when the death sub-state machine is entered.
    void OnStateMachineEnter(Animator& animator, std::string_view machineName, int machineHash) override;
};

}  // namespace rf
