#pragma once
// The game's container: one per game run, holding the gem model. Game objects reach it through
// GetArchitecture(world).
#include "platform/Architecture.h"

namespace rf {

class GameModel;

class KestrandApp : public Architecture {
public:
    using Architecture::Architecture;
    GameModel& Model() const;

protected:
    void Init() override;
};

// The run's container, made on first use.
KestrandApp& GetArchitecture(World& world);
// Shorthand for the run's gem model.
GameModel& GetGameModel(World& world);

}  // namespace rf
