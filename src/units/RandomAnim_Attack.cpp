/*
 * Draws an attack variant when the animator enters the chosen sub-state machine and writes it back
 * as an animator parameter. The draw interval starts as the plain one and is replaced only if the
 * current attack has an entry of its own.
 */
#include "units/RandomAnim_Attack.h"

#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

void RandomAnim_Attack::AttachTo(std::string_view machineName) { stateMachineHash = AnimatorStringToHash(machineName); }

void RandomAnim_Attack::OnStateMachineEnter(Animator& animator, std::string_view, int machineHash) {
    if (machineHash != stateMachineHash) return;
    int32_t lo = 0;
    int32_t hi = range;
    if (!attackAnimRanges.empty()) {
        attack_id = animator.GetInteger(AnimationHash::ATTACK_ID);
        if (attack_id != 0) {
            index = attack_id - 1;
            // With two entries, an "AttackID" of 3 gives index 2, fails this test and leaves the
            // plain interval in place.
            if (index >= 0 && index < static_cast<int32_t>(attackAnimRanges.size())) {
                lo = attackAnimRanges[static_cast<std::size_t>(index)].minRange;
                hi = attackAnimRanges[static_cast<std::size_t>(index)].maxRange;
            }
        }
    }
    // The upper bound is excluded: an entry {2, 5} draws 2, 3 or 4.
    random_id = world().random().Range(lo, hi);
    animator.SetInteger(AnimationHash::RANDOM_ATTACK_ID, random_id);
}

}  // namespace rf
