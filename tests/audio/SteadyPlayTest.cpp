#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "weapons/EffectsKit.h"

// Counts every allocation of this test program, to show that battle sounds and effects make none
// once warmed up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace rf;

// Sounds of every kind, dropped and released, and effects played, reused and read back.
TEST(SteadyPlay, SoundsAndEffectsAllocateNothingOnceWarm) {
    World world;
    AudioBattleManager& limiter = test::AddSoundLimiter(world, 3, 0.3f);
    Particles_Manager& effects = test::AddParticlesManager(world, 2, 0.2f, 0.2f);
    GameObject& muzzle = world.CreateObject("Muzzle");
    Particle drawn[16];
    int played = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            for (int kind = 0; kind < kAudioBattleTypeCount; ++kind)
                limiter.PlayAudio(static_cast<AudioBattleType>(kind), Vector3(static_cast<float>(i), 0, 0));
            effects.PlayCannonParticle(&muzzle.transform());
            effects.PlayGiantParticle(Vector3(0, 0.2f, static_cast<float>(i)));
            played += effects.CannonParticleValues[0].thisParticle->GetParticles(drawn, 16);
            world.StepFrame(0.05f);
        }
    };
    frames(60);
    const long before = g_allocations.load();
    frames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(played, 0);
}
