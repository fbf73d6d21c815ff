#include <gtest/gtest.h>

#include "support/CountingAllocator.h"
#include "weapons/EffectsKit.h"

// Counts every allocation of this test program, to show that battle sounds and effects make none
// once warmed up.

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
    const long before = rf::test::AllocationCount();
    frames(120);
    EXPECT_EQ(rf::test::AllocationCount() - before, 0);
    EXPECT_GT(played, 0);
}
