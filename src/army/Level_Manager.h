#pragma once
// The army manager. For now it holds only the side and test-mode flags the battle reads; the
// roster, the unit pools, placement and spawning join it later.
#include "platform/Component.h"

namespace rf {

class Level_Manager : public Behaviour<Level_Manager> {
public:
    bool isPlayer = true;    // the user plays the blue army (false: the red one)
    bool IsProfile = false;  // developer test mode: battles run without a game-over screen
    bool IsBalance = false;  // developer test mode: battles run without a game-over screen
};

}  // namespace rf
