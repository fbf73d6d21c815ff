#pragma once
// The state of a unit's movement state machine. IDLE also covers waiting for the next attack;
// MOVE_FORWARD is walking speed (close to the target, or advancing with no target). 32-bit.
#include <cstdint>

namespace rf {

enum class MovementState : int32_t {
    IDLE = 0,
    RUN = 1,
    ATTACK = 2,
    MOVE_FORWARD = 3,
    DEAD = 4,
    FLY = 5,
};

}  // namespace rf
