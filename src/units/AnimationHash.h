#pragma once
// Identifiers of the animator parameters the animation drivers and the random variants set,
// computed once (at compile time) from their names by the animator's name-to-identifier function.
#include "platform/animation/AnimatorHash.h"

namespace rf {

struct AnimationHash {
    static constexpr int DIE = AnimatorStringToHash("Die");                          // trigger: play the death
    static constexpr int MOVE = AnimatorStringToHash("Move");                        // bool: moving
    static constexpr int ATTACK = AnimatorStringToHash("Attack");                    // bool; a trigger on a machine
    static constexpr int SPEED = AnimatorStringToHash("Speed");                      // int: 0 running, 1 walking
    static constexpr int RANDOM_ATTACK_ID = AnimatorStringToHash("RandomAttackID");  // int: drawn attack variant
    static constexpr int RANDOM_DEATH_ID = AnimatorStringToHash("RandomDeathID");    // int: drawn death variant
    static constexpr int ATTACK_ID = AnimatorStringToHash("AttackID");               // int: attack variant by reach
    static constexpr int FLY = AnimatorStringToHash("Fly");                          // bool: in flight
    static constexpr int FLY_ATTACK = AnimatorStringToHash("Fly Attack");            // trigger: attack from the air
    static constexpr int ATTACK_SPEED = AnimatorStringToHash("AttackSpeedMultiplier");      // float
    static constexpr int MOVEMENT_SPEED = AnimatorStringToHash("MovementSpeedMultiplier");  // float
};

}  // namespace rf
