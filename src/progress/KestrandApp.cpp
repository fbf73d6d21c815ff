/*
 * Registers the gem model when the container initialises and hands it out by reference, so Model()
 * relies on Init() having run.
 */
#include "progress/KestrandApp.h"

#include <memory>

#include "progress/GameModel.h"

namespace rf {

void KestrandApp::Init() { RegisterModel(std::make_unique<GameModel>()); }

GameModel& KestrandApp::Model() const { return *GetModel<GameModel>(); }

KestrandApp& GetArchitecture(World& world) { return Architecture::Of<KestrandApp>(world); }
GameModel& GetGameModel(World& world) { return GetArchitecture(world).Model(); }

}  // namespace rf
