#pragma once
// Animation driver of a chariot: the vehicle's own animator (on the unit's root object) keeps
// driving while the crew (`humanAnimators`) attack one after another. On entering ATTACK the crew
// delay task "HumanAttackDelay" starts (again from the first crew member): for each crew animator
// in order it waits a uniform random time in [minAttackDelay, maxAttackDelay] game seconds, then
// sets that animator's "Attack". Going IDLE stops the task, so crew members not yet started stay
// out of the attack. At death the vehicle plays its death, also off-screen.
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "units/AnimationDriver.h"

namespace rf {

class BotAnimation_Chariot : public Behaviour<BotAnimation_Chariot, AnimationDriver> {
public:
    static constexpr const char* kCrewDelayTask = "HumanAttackDelay";

    std::vector<Ref<Animator>> humanAnimators;  // the crew's animators (template)
    int32_t humanAnimatorsLength = 0;           // their number, counted at creation
    float minAttackDelay = 0.0f;
    float maxAttackDelay = 0.5f;

    // Finds the hub and the vehicle's animator; counts the crew.
    void Awake() override;

    int AnimatorCount() const override { return 1 + humanAnimatorsLength; }
    Animator* AnimatorAt(int i) const override;

    // Stops the crew delay task, then resets every animator.
    void ResetEverything() override;
    // Switches off the vehicle's own animator.
    void DisableAnimators() override;

protected:
    void OnStateChanged(MovementState state) override;

private:
    Animator* Crew(int32_t k) const;
    void MoveWith(int speed);
    Routine HumanAttackDelay();
};

}  // namespace rf
