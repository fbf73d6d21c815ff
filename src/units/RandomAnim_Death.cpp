/*
 * Draws a death variant when the animator enters the chosen sub-state machine and writes it back
 * as an animator parameter.
 */
#include "units/RandomAnim_Death.h"

#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

void RandomAnim_Death::AttachTo(std::string_view machineName) { stateMachineHash = AnimatorStringToHash(machineName); }

void RandomAnim_Death::OnStateMachineEnter(Animator& animator, std::string_view, int machineHash) {
    if (machineHash != stateMachineHash) return;
    // A range of 3 gives 0, 1 or 2; the template reader reports a range below 1 as an error.
    random_id = world().random().Range(0, range);
    animator.SetInteger(AnimationHash::RANDOM_DEATH_ID, random_id);
}

}  // namespace rf
