#pragma once
// Animation driver of units with one animator (soldiers, riders with their mount, beasts,
// flyers): the animator on the unit's root object gets "Move", "Speed", "Attack", "AttackID" and,
// for units that can fly, "Fly". While the unit stays in ATTACK the attack variant is refreshed
// at most once per second, following the distance to the target. At death nothing is set: the
// ragdoll takes over.
#include "platform/Ref.h"
#include "units/AnimationDriver.h"

namespace rf {

class BotAnimation : public Behaviour<BotAnimation, AnimationDriver> {
public:
    int AnimatorCount() const override { return 1; }
    Animator* AnimatorAt(int i) const override;

protected:
    void OnStateChanged(MovementState state) override;
    void OnStateKept(MovementState state) override;

private:
    // "Move" true at `speed` (0 running, 1 walking), "Attack" false.
    void MoveWith(int speed);
    void ChooseVariant();
};

}  // namespace rf
