#pragma once
// One ready-made effect of the particle manager: its object, transform and particle system.
#include "platform/Ref.h"

namespace rf {

class GameObject;
class ParticleSystem;
class Transform;

struct ParticlesValues {
    Ref<GameObject> thisGO;
    Ref<Transform> thisTransform;
    Ref<ParticleSystem> thisParticle;  // none when the object has no particle system: never used
};

}  // namespace rf
