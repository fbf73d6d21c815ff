#pragma once
// Picks the attack animation variant at random each time the animator on this object enters the
// attack sub-state machine (set by AttachTo), before its entry transitions are checked:
// "RandomAttackID" = a uniform random integer from the world's seeded source. The draw range is
// [0, range) unless `attackAnimRanges` is given and the animator's "AttackID" (the variant by
// reach) is not 0; then it is [minRange, maxRange) of entry "AttackID" − 1. An "AttackID" without
// an entry falls back to [0, range).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimatorStateMachineListener.h"

namespace rf {

class RandomAnim_Attack : public Behaviour<RandomAnim_Attack>, public AnimatorStateMachineListener {
public:
    // Draw range of one attack variant by reach, upper bound excluded.
    struct AttackAnimRange {
        int32_t minRange = 0;
        int32_t maxRange = 0;
    };

    int32_t stateMachineHash = 0;  // the sub-state machine this listens to (set by AttachTo)
    int32_t range = 0;             // variants of the plain draw (template)
    std::vector<AttackAnimRange> attackAnimRanges;  // ranges by "AttackID" (template), may be empty
    int32_t random_id = 0;  // last value drawn
    int32_t attack_id = 0;  // "AttackID" at the last draw
    int32_t index = 0;      // attack_id − 1 at the last draw by range

    // Listens to the sub-state machine named `machineName`.
    void AttachTo(std::string_view machineName);
    // Draws when the attack sub-state machine is entered.
    void OnStateMachineEnter(Animator& animator, std::string_view machineName, int machineHash) override;
};

}  // namespace rf
