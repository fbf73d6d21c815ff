#pragma once
// Animation driver of a siege machine worked by a crew: the machine's own animator (on the unit's
// root object) drives and fires, the crew's animator (`humanAnimator`) walks and works it. While
// attacking, only the crew attacks; the crew's animation event then fires the machine
// (Animation_AttackMachine: the machine's "Attack" is a trigger), and the machine's own attack
// animation fires its weapon. At death the machine plays its death, also off-screen.
#include "platform/Ref.h"
#include "units/AnimationDriver.h"

namespace rf {

class BotAnimation_Machine : public Behaviour<BotAnimation_Machine, AnimationDriver> {
public:
    Ref<Animator> humanAnimator;  // the crew's animator (template)

    int AnimatorCount() const override { return 2; }
    Animator* AnimatorAt(int i) const override;

    // Switches off the machine's own animator.
    void DisableAnimators() override;
    // The crew fires the machine: machine "Move" false and its trigger "Attack" set.
    void Animation_AttackMachine();
    // Same as Animation_AttackMachine.
    void AttackMachine() { Animation_AttackMachine(); }
    // The crew stops attacking and moving.
    void Animation_GetHit();

protected:
    void OnStateChanged(MovementState state) override;

private:
    void MoveWith(int speed);
};

}  // namespace rf
