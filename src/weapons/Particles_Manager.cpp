/*
 * Plays ready-made effects from one entry list per kind. InitializeParticlesValues builds the
 * lists from the scene's objects, and the Play methods pass the matching list to PlayAt, which
 * takes the first free entry or does nothing. No busy flag is kept: whether an entry is free is
 * read from its particle system on each request.
 */
#include "weapons/Particles_Manager.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace rf {

namespace {

void MakeEntries(const std::vector<Ref<GameObject>>& objects, std::vector<ParticlesValues>& entries) {
    // Resets old entries too, so building again is harmless to the order. An empty object slot
    // keeps an empty entry, and entry i still belongs to object i.
    entries.assign(objects.size(), ParticlesValues{});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i].Get();
        if (go == nullptr) continue;
        entries[i].thisGO = go;
        entries[i].thisTransform = &go->transform();
        entries[i].thisParticle = go->GetComponent<ParticleSystem>();
    }
}

// The first entry whose effect is not playing; null when all are (or the kind has none).
ParticlesValues* FirstFree(std::vector<ParticlesValues>& entries) {
    for (ParticlesValues& e : entries) {
        const ParticleSystem* p = e.thisParticle.Get();
        // Entries without an object or particle system are passed over here, so PlayAt can use
        // both without testing them. With three effects and the first two playing, the third is
        // returned.
        if (p != nullptr && e.thisGO && !p->isPlaying()) return &e;
    }
    return nullptr;
}

void PlayAt(std::vector<ParticlesValues>& entries, Vector3 position, const Quaternion* rotation) {
    ParticlesValues* e = FirstFree(entries);
    if (e == nullptr) return;
    e->thisGO->SetActive(true);
    // A null rotation means the effect keeps the one it has, as the giant and hwacha effects do.
    if (rotation) e->thisTransform->SetPositionAndRotation(position, *rotation);
    else e->thisTransform->SetPosition(position);
    e->thisParticle->Play();
}

}  // namespace

void Particles_Manager::Awake() { InitializeParticlesValues(); }

void Particles_Manager::InitializeParticlesValues() {
    // The pistol objects fill the list named Rifle, and PlayPistolParticle reads that same list,
    // so the two must change together.
    MakeEntries(PistolParticles, RifleParticlesValues);
    MakeEntries(CannonParticles, CannonParticleValues);
    MakeEntries(GiantParticles, GiantParticlesValues);
    MakeEntries(MachineGunParticles, MachineGunParticlesValues);
    MakeEntries(HwachaParticles, HwachaParticlesValues);
}

void Particles_Manager::PlayPistolParticle(const Transform* pointer) {
    if (pointer == nullptr) return;
    // A local copy, because PlayAt takes the rotation by address; it lives until that call
    // returns.
    const Quaternion rotation = pointer->rotation();
    PlayAt(RifleParticlesValues, pointer->position(), &rotation);
}

void Particles_Manager::PlayCannonParticle(const Transform* pointer) {
    if (pointer == nullptr) return;
    const Quaternion rotation = pointer->rotation();
    PlayAt(CannonParticleValues, pointer->position(), &rotation);
}

void Particles_Manager::PlayMachineGunParticle(const Transform* pointer) {
    if (pointer == nullptr) return;
    const Quaternion rotation = pointer->rotation();
    PlayAt(MachineGunParticlesValues, pointer->position(), &rotation);
}

void Particles_Manager::PlayGiantParticle(Vector3 position) { PlayAt(GiantParticlesValues, position, nullptr); }

void Particles_Manager::PlayHwachaParticle(Vector3 position) { PlayAt(HwachaParticlesValues, position, nullptr); }

}  // namespace rf
