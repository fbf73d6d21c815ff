#pragma once
// The battle scene's impact and muzzle effects, one per scene (tagged "Particles_Manager"),
// reached by units through the hub's shared reference. This version holds the part melee weapons
// use: giant impact effects. It has no effect objects yet; it keeps, in order, every position a
// giant impact was asked for, so a headless battle (and its tests) can see what would be shown.
#include <vector>

#include "core/Vector3.h"
#include "platform/Component.h"

namespace rf {

class Particles_Manager : public Behaviour<Particles_Manager> {
public:
    std::vector<Vector3> giantParticlesPlayed;  // positions of the giant impacts asked for

    // A giant impact effect at `position` (its rotation is the effect's own).
    void PlayGiantParticle(Vector3 position);
};

}  // namespace rf
