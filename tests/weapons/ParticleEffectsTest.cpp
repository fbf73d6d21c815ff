// Particle systems over the headless model, and the particle manager's pooled effects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/World.h"
#include "platform/particles/ParticleSystem.h"
#include "weapons/EffectsKit.h"
#include "weapons/Particles_Manager.h"

using namespace rf;
using rf::test::AddEffect;
using rf::test::AddParticlesManager;

namespace {

constexpr float kDt = 0.125f;  // exact in binary

void RunFor(World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world.StepFrame(kDt);
}

// 1 s runs emitting 8 particles a second that live 0.5 s, plus a burst of 3 at 0.25 s.
ParticleSystem& Flash(World& world) {
    ParticleSystem& p = AddEffect(world, "Flash", 1.0f, 0.5f);
    p.gameObject().SetActive(true);
    p.emission.rateOverTime = 8.0f;
    p.emission.bursts = {{0.25f, 3}};
    return p;
}

}  // namespace

// A run that does not loop emits for its duration and plays until its last particles died; the
// counts follow the emission exactly, and a game pause holds the effect.
TEST(ParticleSystem, ARunEmitsForItsDurationAndPlaysUntilItsLastParticlesDie) {
    struct Sample {
        float at;      // seconds after Play
        bool playing, emitting;
        int particles;
    };
    // Rate particles at k/8 s; a particle emitted at e is alive for t in [e, e + 0.5).
    const Sample samples[] = {
        {0.0f, true, true, 1},     // k = 0
        {0.25f, true, true, 6},    // k = 0..2 and the burst of 3
        {0.625f, true, true, 7},   // k = 2..5 (emitted after 0.125) and the burst
        {1.125f, true, false, 2},  // k = 6, 7: the emission ended at 1 s
        {1.5f, false, false, 0},   // stopped by itself
    };
    World world;
    ParticleSystem& p = Flash(world);
    p.Play();
    float now = 0.0f;
    for (const Sample& s : samples) {
        RunFor(world, s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(p.isPlaying(), s.playing);
        EXPECT_EQ(p.isEmitting(), s.emitting);
        EXPECT_EQ(p.particleCount(), s.particles);
    }

    p.Play();
    RunFor(world, 0.25f);
    world.clock().SetTimeScale(0.0f);
    RunFor(world, 5.0f);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 0.25f);
    EXPECT_EQ(p.playCount(), 2u);
}

// Play while playing changes nothing; Stop ends the emission at once and lets the particles die
// out; Stop with clear, and switching the object off, remove them.
TEST(ParticleSystem, StopLetsParticlesDieOutAndClearOrSwitchingOffRemovesThem) {
    World world;
    ParticleSystem& p = Flash(world);
    p.Play();
    RunFor(world, 0.25f);
    p.Play();
    EXPECT_EQ(p.playCount(), 1u);
    EXPECT_FLOAT_EQ(p.time(), 0.25f);

    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 6);
    RunFor(world, 0.25f);
    EXPECT_EQ(p.particleCount(), 5);  // k = 1, 2 and the burst
    RunFor(world, 0.375f);
    EXPECT_EQ(p.particleCount(), 0);

    p.Play();
    RunFor(world, 0.25f);
    p.Stop(true);
    EXPECT_EQ(p.particleCount(), 0);

    p.Play();
    RunFor(world, 0.25f);
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
}

// A looping effect plays on, bursting once per cycle; particles fly along the object's forward
// axis at their speed and fall with the gravity modifier, so a renderer can draw them.
TEST(ParticleSystem, LoopsRepeatBurstsAndParticlesFlyFromTheObject) {
    World world;
    ParticleSystem& p = AddEffect(world, "Smoke", 1.0f, 0.5f);
    p.gameObject().SetActive(true);
    p.looping = true;
    p.emission.rateOverTime = 0.0f;
    p.emission.bursts = {{0.0f, 2}};
    p.emission.coneAngle = 0.0f;
    p.emission.startSpeed = 4.0f;
    p.emission.gravityModifier = 1.0f;
    p.transform().SetPosition({1, 2, 3});
    p.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    p.Play();
    RunFor(world, 3.25f);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 0.25f);

    Particle out[8];
    ASSERT_EQ(p.GetParticles(out, 8), 2);  // the burst of the fourth cycle
    for (int i = 0; i < 2; ++i) {
        const Particle& q = out[i];
        EXPECT_FLOAT_EQ(q.age, 0.25f);
        EXPECT_NEAR(q.position.x, 2.0f, 1e-5f);
        EXPECT_NEAR(q.position.y, 2.0f - 0.5f * 9.81f * 0.0625f, 1e-5f);
        EXPECT_NEAR(q.position.z, 3.0f, 1e-5f);
    }
    EXPECT_EQ(p.GetParticles(out, 1), 1);
    RunFor(world, 0.5f);
    EXPECT_EQ(p.particleCount(), 0);  // between bursts
}

// Four cannon effects all playing: a fifth shot shows no blast. Each shot takes the first effect
// not playing, shows it and puts it at the muzzle, turned like it.
TEST(Particles_Manager, EveryEffectOfAKindPlayingDropsTheNextAndTheFirstFreeIsTaken) {
    World world;
    Particles_Manager& m = AddParticlesManager(world, 4, 0.5f, 0.5f);
    GameObject& muzzle = world.CreateObject("Muzzle");
    muzzle.transform().SetEulerAngles({-10, 90, 0});
    world.StepFrame(kDt);

    for (int shot = 0; shot < 5; ++shot) {
        muzzle.transform().SetPosition({static_cast<float>(shot), 1, 0});
        m.PlayCannonParticle(&muzzle.transform());
    }
    for (int i = 0; i < 4; ++i) {
        const ParticlesValues& e = m.CannonParticleValues[i];
        EXPECT_TRUE(e.thisGO->activeSelf());
        EXPECT_TRUE(e.thisParticle->isPlaying());
        EXPECT_FLOAT_EQ(e.thisTransform->position().x, static_cast<float>(i));  // the fifth moved none
        EXPECT_NEAR(Quaternion::Angle(e.thisTransform->rotation(), muzzle.transform().rotation()), 0.0f, 1e-3f);
    }
    EXPECT_FALSE(m.RifleParticlesValues[0].thisParticle->isPlaying());  // kinds keep their own

    // Effects 0 and 1 end at 1 s; 2 and 3 are played again at 0.5 s and still play at 1.25 s.
    RunFor(world, 0.5f);
    for (int i : {2, 3}) {
        m.CannonParticleValues[i].thisParticle->Stop(true);
        m.CannonParticleValues[i].thisParticle->Play();
    }
    RunFor(world, 0.75f);
    muzzle.transform().SetPosition({9, 1, 0});
    m.PlayCannonParticle(&muzzle.transform());
    EXPECT_FLOAT_EQ(m.CannonParticleValues[0].thisTransform->position().x, 9.0f);
    EXPECT_FLOAT_EQ(m.CannonParticleValues[1].thisTransform->position().x, 1.0f);
    m.PlayCannonParticle(nullptr);  // no muzzle: nothing
    EXPECT_FALSE(m.CannonParticleValues[1].thisParticle->isPlaying());
}

// Impacts and rocket launches are played at a position and keep the effect's own rotation.
TEST(Particles_Manager, PositionEffectsKeepTheirOwnRotation) {
    World world;
    Particles_Manager& m = AddParticlesManager(world, 1);
    const Quaternion own = Quaternion::Euler(0, 45, 0);
    m.GiantParticlesValues[0].thisTransform->SetRotation(own);
    m.HwachaParticlesValues[0].thisTransform->SetRotation(own);
    world.StepFrame(kDt);

    m.PlayGiantParticle({3, 0.2f, -1});
    m.PlayHwachaParticle({-2, 1, 4});
    for (const ParticlesValues* e : {&m.GiantParticlesValues[0], &m.HwachaParticlesValues[0]}) {
        EXPECT_TRUE(e->thisParticle->isPlaying());
        EXPECT_NEAR(Quaternion::Angle(e->thisTransform->rotation(), own), 0.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(m.GiantParticlesValues[0].thisTransform->position().x, 3.0f);
    EXPECT_FLOAT_EQ(m.HwachaParticlesValues[0].thisTransform->position().z, 4.0f);

    Particles_Manager& empty = AddParticlesManager(world, 0);
    empty.PlayGiantParticle({0, 0, 0});  // a kind without effects plays nothing
    EXPECT_TRUE(empty.GiantParticlesValues.empty());
}
