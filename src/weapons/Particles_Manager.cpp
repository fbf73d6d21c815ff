#include "weapons/Particles_Manager.h"

namespace rf {

void Particles_Manager::PlayGiantParticle(Vector3 position) { giantParticlesPlayed.push_back(position); }

}  // namespace rf
