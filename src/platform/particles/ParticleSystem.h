#pragma once
// A particle effect on a scene object (muzzle flash, impact dust, blast). Headless, it is a model of
// what a renderer draws: the effect plays for `duration` seconds of game time (or cycles while
// `looping`), emits at a steady rate and in bursts, and every particle flies from the object
// along a cone about its forward (z) axis, falls with the gravity modifier and lives
// `startLifetime` seconds. Particles follow the object (they are placed in its space), and are
// computed from the play time and the seed alone, so nothing is simulated per frame and a replay
// draws the same particles.
//
// A run that does not loop counts as playing until its last particles have died, that is for
// `duration` + `startLifetime` seconds; then it stops by itself. Play while playing does nothing;
// Stop ends the emission at once and lets the live particles die out; Clear removes them. The game
// clock drives the effects, so a game pause holds them. Deactivating the object stops and clears.
//
// Copies made from a template start stopped, whatever the original was doing.
#include <cstdint>
#include <vector>

#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/render/RenderListSlot.h"
#include "platform/ui/Color.h"

namespace rf {

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 1;
};

// How an effect emits and what its particles look like.
struct ParticleEmission {
    float rateOverTime = 10.0f;   // particles per second while emitting; 0 for bursts only
    std::vector<ParticleBurst> bursts;
    float startLifetime = 1.0f;   // seconds each particle lives
    float startSpeed = 5.0f;      // metres per second along its direction
    float startSize = 1.0f;       // diameter in metres
    Color startColor = Color::White();
    float coneAngle = 25.0f;      // half angle of the emission cone about the object's z axis, degrees
    float gravityModifier = 0.0f; // share of the world's gravity (9.81 m/s² down) that pulls particles
    int32_t maxParticles = 1000;  // most particles alive at once
};

// One live particle as a renderer draws it.
struct Particle {
    Vector3 position;     // world position
    float size = 1.0f;
    Color color;
    float age = 0.0f;      // seconds since it was emitted
    float lifetime = 1.0f; // seconds it lives in all
};

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    float duration = 1.0f;   // seconds of one run (one cycle when looping)
    bool looping = false;
    bool playOnAwake = false;  // play whenever the object is switched on
    uint32_t randomSeed = 1;   // picks every particle's direction
    ParticleEmission emission;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Starts a fresh run, unless one is playing (does nothing while switched off).
    void Play();
    // Ends the emission now; with `clear` the live particles go too.
    void Stop(bool clear = false);
    // Removes the live particles; a playing run goes on emitting.
    void Clear();

    // A run is under way (see the class comment for when it ends by itself).
    bool isPlaying() const;
    // New particles are still being emitted.
    bool isEmitting() const;
    // Some particle is alive.
    bool IsAlive() const { return particleCount() > 0; }
    // Seconds into the current run (cycle, when looping); 0 when stopped.
    float time() const;
    // How many times Play started a run.
    uint32_t playCount() const { return playCount_; }

    // Live particles now (at most maxParticles).
    int particleCount() const;
    // Writes up to `capacity` live particles to `out` (steady emission first, then bursts);
    // returns how many.
    int GetParticles(Particle* out, int capacity) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderLists;
    RenderListSlot renderSlot_;
    enum class State : uint8_t { Stopped, Playing };
    double Now() const;
    // Seconds since the run started (valid while a run or its particles last).
    double Elapsed() const;
    // End of the run's emission (Stop aside), in seconds since the run started.
    double EmissionEnd() const;
    // Visits live particles (emission time since the run start, and an id for its direction)
    // until `visit` returns false.
    template <class F>
    void VisitLive(F&& visit) const;
    Particle Make(double emittedAt, uint64_t id, double now) const;

    State state_ = State::Stopped;
    bool ran_ = false;            // a run started since the last clear (its particles may live)
    double startedAt_ = 0.0;      // game time the run started
    double stoppedAfter_ = 0.0;   // seconds after the start that Stop ended the emission
    double clearedAfter_ = 0.0;   // particles emitted before this many seconds are gone
    uint32_t playCount_ = 0;
};

}  // namespace rf
