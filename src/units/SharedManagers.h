#pragma once
// The scene-wide managers the units of one world share: that world's battle controller, grave
// crosses, particle effects and battle sounds, and the screen flow manager its battle reports to
// (a battle world's reports go to the main world's). Filled by tag by the first unit hub woken
// while an entry is empty; whoever links two worlds may point an entry at the other world's.
#include "platform/Ref.h"
#include "platform/World.h"

namespace rf {

class AudioBattleManager;
class CrossPoolManager;
class GameController;
class Particles_Manager;
class ScreenController;

class SharedManagers final : public WorldSystem {
public:
    explicit SharedManagers(World& world) : WorldSystem(world) {}
    int Order() const override { return 1000; }

    Ref<GameController> gameController;
    Ref<CrossPoolManager> crossPoolManager;
    Ref<Particles_Manager> particlesManager;
    Ref<AudioBattleManager> audioBattleManager;
    Ref<ScreenController> uiManager;
};

}  // namespace rf
