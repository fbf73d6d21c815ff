#pragma once
// Battle-scene effects built by code for tests: effect objects with particle systems, the particle
// manager with a few effects of every kind, and the sound limiter with a few voices of every kind.
// Managers must be made before the units whose hubs look them up.
#include <string>

#include "audio/AudioBattleManager.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "weapons/Particles_Manager.h"

namespace rf::test {

// An effect of `duration` seconds whose particles live `lifetime` seconds, switched off like the
// scene's ready-made effects.
inline ParticleSystem& AddEffect(World& world, const std::string& name, float duration = 0.5f, float lifetime = 0.5f,
                                 Transform* parent = nullptr) {
    GameObject& go = world.CreateObject(name, parent);
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.duration = duration;
    p.emission.startLifetime = lifetime;
    go.SetActive(false);
    return p;
}

// The particle manager (tagged "Particles_Manager") with `perKind` effects of each kind.
inline Particles_Manager& AddParticlesManager(World& world, int perKind, float duration = 0.5f, float lifetime = 0.5f) {
    GameObject& go = world.CreateObject("Particles_Manager");
    go.SetTag("Particles_Manager");
    Particles_Manager& m = go.AddComponent<Particles_Manager>();
    for (auto* kind : {&m.PistolParticles, &m.CannonParticles, &m.GiantParticles, &m.MachineGunParticles, &m.HwachaParticles})
        for (int i = 0; i < perKind; ++i) {
            std::string name = "Effect";
            name += std::to_string(i);
            kind->push_back(&AddEffect(world, name, duration, lifetime, &go.transform()).gameObject());
        }
    m.InitializeParticlesValues();
    return m;
}

// The sound limiter (tagged "AudioBattleManager") with `voices` voices of every kind, each holding
// a clip of `length` seconds.
inline AudioBattleManager& AddSoundLimiter(World& world, int voices, float length) {
    GameObject& go = world.CreateObject("AudioBattleManager");
    go.SetTag("AudioBattleManager");
    AudioBattleManager& m = go.AddComponent<AudioBattleManager>();
    for (int kind = 1; kind < kAudioBattleTypeCount; ++kind)
        for (int i = 0; i < voices; ++i) {
            std::string name = "Voice";
            name += std::to_string(kind);
            name += '_';
            name += std::to_string(i);
            GameObject& voice = world.CreateObject(name, &go.transform());
            std::string clip = "clip";
            clip += std::to_string(kind);
            voice.AddComponent<AudioSource>().clip = {clip, length};
            m.audio[static_cast<std::size_t>(kind)].push_back(&voice.transform());
        }
    m.InitVoices();
    return m;
}

}  // namespace rf::test
