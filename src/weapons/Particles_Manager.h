#pragma once
// The battle scene's muzzle and impact effects, one manager per scene (tagged "Particles_Manager"),
// reached by units through the hub's shared reference and by ranged weapons by tag. Each of the
// five kinds has a fixed set of ready-made effect objects placed in the scene; playing an effect
// takes the first of its kind whose particle system is not playing, shows its object, moves it
// there and starts it. When every effect of the kind is playing the request is dropped, so the
// number of objects of a kind caps how many of that effect are seen at once. An effect is free
// again as soon as its particle system stops by itself.
//
// The entries are made once, at creation (again with InitializeParticlesValues once a scene built
// by code has filled the object arrays); playing allocates nothing.
#include <vector>

#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "weapons/ParticlesValues.h"

namespace rf {

class GameObject;
class Transform;

class Particles_Manager : public Behaviour<Particles_Manager> {
public:
    // Effect objects of the scene.
    std::vector<Ref<GameObject>> PistolParticles;      // gun muzzle flashes
    std::vector<Ref<GameObject>> CannonParticles;      // cannon muzzle blasts
    std::vector<Ref<GameObject>> GiantParticles;       // giant impacts
    std::vector<Ref<GameObject>> MachineGunParticles;  // machine-gun muzzle flashes
    std::vector<Ref<GameObject>> HwachaParticles;      // rocket-cart launches
    // Entries made from them, in the same order.
    std::vector<ParticlesValues> RifleParticlesValues;
    std::vector<ParticlesValues> CannonParticleValues;
    std::vector<ParticlesValues> GiantParticlesValues;
    std::vector<ParticlesValues> MachineGunParticlesValues;
    std::vector<ParticlesValues> HwachaParticlesValues;

    // Makes the entries.
    void Awake() override;
    // Entry i of each kind from object i of its array.
    void InitializeParticlesValues();

    // Muzzle effects at the pointer's world position, turned like it (the muzzle's direction);
    // nothing without a pointer.
    void PlayPistolParticle(const Transform* pointer);
    void PlayCannonParticle(const Transform* pointer);
    void PlayMachineGunParticle(const Transform* pointer);
    // Effects at a position, keeping their own rotation.
    void PlayGiantParticle(Vector3 position);
    void PlayHwachaParticle(Vector3 position);
};

}  // namespace rf
