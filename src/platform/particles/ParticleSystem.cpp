/*
 * Computes particles on demand instead of simulating them step by step. Play, Stop and Clear only
 * record times and flags; VisitLive works out from these and the clock which emissions are alive
 * now, and Make derives a particle from its emission time and id. Nothing is stored per particle,
 * so the result does not depend on the frame rate. particleCount and GetParticles share VisitLive
 * and so agree on what is alive, while OnEnable and OnDisable tie the run to the render list.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/render/RenderLists.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace rf {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;

// Well-mixed 64 bits from any 64 bits (splitmix64 finaliser).
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A uniform value in [0, 1) from 24 bits of `bits`.
float Unit(uint64_t bits) { return static_cast<float>(bits & 0xFFFFFFu) / 16777216.0f; }

// Particle ids: rate particles by their number, burst particles by burst, cycle and place.
uint64_t RateId(int64_t k) { return static_cast<uint64_t>(k) << 1; }
// The low bit is 1 here and 0 in RateId, so the two kinds never share an id. Burst 2 of cycle 3
// mixes 3 * 1024 + 2 = 3074, which stays distinct per burst and cycle below 1024 bursts.
uint64_t BurstId(std::size_t burst, int64_t cycle, int32_t j) {
    return ((Mix(static_cast<uint64_t>(cycle) * 1024u + burst) ^ static_cast<uint64_t>(j)) << 1) | 1u;
}

}  // namespace

// Only the settings are copied, not the play state, the recorded times or the render slot.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour<ParticleSystem>(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      randomSeed(other.randomSeed),
      emission(other.emission) {}

double ParticleSystem::Now() const { return world().clock().timeAsDouble(); }

double ParticleSystem::Elapsed() const { return Now() - startedAt_; }

double ParticleSystem::EmissionEnd() const { return looping ? kInfinity : static_cast<double>(duration); }

void ParticleSystem::Play() {
    // A one-shot run that has finished is still in State::Playing, but isPlaying() is false by
    // then, so it can be played again.
    if (!isActiveAndEnabled() || isPlaying()) return;
    state_ = State::Playing;
    ran_ = true;
    startedAt_ = Now();
    stoppedAfter_ = 0.0;
    // Times count from startedAt_, so -1 lies before the first emission at 0, which the strict
    // comparison in VisitLive would reject if this were 0.
    clearedAfter_ = -1.0;
    ++playCount_;
}

void ParticleSystem::Stop(bool clear) {
    if (state_ == State::Playing) {
        // Emission is cut off at this moment, but Elapsed keeps running, so particles already out
        // live to the end of their lifetime unless cleared.
        stoppedAfter_ = Elapsed();
        state_ = State::Stopped;
    }
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    // After a stop nothing new can appear, so ending the run hides everything. During play only
    // the particles emitted up to now are hidden and emission goes on.
    if (state_ == State::Stopped) ran_ = false;
    else clearedAfter_ = Elapsed();
}

bool ParticleSystem::isPlaying() const {
    if (state_ != State::Playing || !isActiveAndEnabled()) return false;
    if (looping) return true;
    // A one-shot run counts as playing until its last possible particle has died: a duration of 5
    // and a lifetime of 2 give 7 seconds.
    return Elapsed() < static_cast<double>(duration) + std::max(0.0f, emission.startLifetime);
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && isActiveAndEnabled() && Elapsed() < EmissionEnd();
}

float ParticleSystem::time() const {
    if (!isPlaying()) return 0.0f;
    const double t = Elapsed();
    if (looping && duration > 0.0f) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
    return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

// Calls visit(emission time, id) for the live particles, rate particles first and then bursts,
// until visit returns false or maxParticles have been visited. Both parts only narrow down the
// candidates; alive makes the exact decision. Rate particles come oldest first, so when the limit
// is reached the newest are left out.
template <class F>
void ParticleSystem::VisitLive(F&& visit) const {
    if (!ran_ || !isActiveAndEnabled()) return;
    const double life = emission.startLifetime;
    if (life <= 0.0 || emission.maxParticles <= 0) return;
    const double t = Elapsed();
    const double end = EmissionEnd();
    const bool stopped = state_ == State::Stopped;
    // Alive: emitted within (t - life, t], before the end of the run and not after a Stop, after
    // the last clear.
    auto alive = [&](double at) {
        return at > t - life && at <= t && at < end && (!stopped || at <= stoppedAfter_) && at > clearedAfter_;
    };
    int visited = 0;
    auto take = [&](double at, uint64_t id) {
        if (!alive(at)) return true;
        if (!visit(at, id)) return false;
        return ++visited < emission.maxParticles;
    };

    const double rate = emission.rateOverTime;
    if (rate > 0.0) {
        // Rate particle k is emitted at k / rate. With rate 10, life 2 and t 5.03, k runs from 30
        // to 50, and alive then rejects 30, whose time 3.0 is not after 3.03.
        auto first = static_cast<int64_t>(std::floor(std::max(t - life, clearedAfter_) * rate));
        first = std::max<int64_t>(first, 0);
        double last = std::floor(t * rate);
        if (end < kInfinity) last = std::min(last, std::ceil(end * rate));
        for (int64_t k = first; static_cast<double>(k) <= last; ++k)
            if (!take(static_cast<double>(k) / rate, RateId(k))) return;
    }

    for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        if (burst.count <= 0 || burst.time < 0.0f) continue;
        const double cycle = duration;
        int64_t cFirst = 0, cLast = 0;
        if (looping && cycle > 0.0) {
            if (burst.time >= duration) continue;
            // The range of cycles whose burst may still be alive. With a cycle of 5, a burst at 1,
            // life 3 and t 12 it is 1 to 2; the burst at 6 is then rejected as too old and the one
            // at 11 is kept.
            cFirst = std::max<int64_t>(0, static_cast<int64_t>(std::floor((t - life - burst.time) / cycle)));
            cLast = static_cast<int64_t>(std::floor((t - burst.time) / cycle));
        } else if (burst.time > duration) {
            continue;
        }
        for (int64_t c = cFirst; c <= cLast; ++c) {
            const double at = static_cast<double>(c) * cycle + burst.time;
            for (int32_t j = 0; j < burst.count; ++j)
                if (!take(at, BurstId(b, c, j))) return;
        }
    }
}

Particle ParticleSystem::Make(double emittedAt, uint64_t id, double now) const {
    // The direction depends only on the id, the seed and the cone, so a particle keeps its course
    // from one frame to the next.
    const uint64_t bits = Mix(id ^ (static_cast<uint64_t>(randomSeed) << 32));
    // A direction spread evenly over the cone's cap.
    const float cosHalf = std::cos(emission.coneAngle * kDeg2Rad);
    // Chosen evenly in the cosine, since equal steps of it cover equal areas of a sphere; an even
    // angle would crowd particles around the axis. The next 24 bits choose phi, so the two values
    // use separate bits.
    const float cosTheta = 1.0f - Unit(bits) * (1.0f - cosHalf);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Unit(bits >> 24) * kTwoPi;
    const Vector3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

    Particle p;
    p.age = static_cast<float>(now - emittedAt);
    p.lifetime = emission.startLifetime;
    p.size = emission.startSize;
    p.color = emission.startColor;
    // The path is local and goes through the current transform, so moving the object carries its
    // live particles along. The fall is subtracted afterwards, in world space, and points down
    // whatever the object's rotation.
    p.position = transform().TransformPoint(dir * (emission.startSpeed * p.age));
    p.position.y -= 0.5f * kGravity * emission.gravityModifier * p.age * p.age;
    return p;
}

int ParticleSystem::particleCount() const {
    int n = 0;
    VisitLive([&](double, uint64_t) {
        ++n;
        return true;
    });
    return n;
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
    if (out == nullptr || capacity <= 0) return 0;
    const double t = Elapsed();
    int n = 0;
    VisitLive([&](double at, uint64_t id) {
        out[n++] = Make(at, id, t);
        // Ends the visit once the buffer is full, so n never passes capacity.
        return n < capacity;
    });
    return n;
}

void ParticleSystem::OnEnable() {
    if (auto* lists = world().findSystem<RenderLists>()) lists->effects.Add(*this, renderSlot_);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Stopping comes before clearing, so Clear ends the run and enabling again without playOnAwake
    // shows nothing of it.
    Stop(true);
    if (auto* lists = world().findSystem<RenderLists>()) lists->effects.Remove(renderSlot_);
}

}  // namespace rf
