// Weapon side effects: the scale pulse from the part's rest scale and back, the weapon's own sound
// with its delayed stop and the game pause, the team particle, who starts them (swings and every
// projectile) and who stops them (the hub at death, a reset, the battle controller's pause), and
// the templates refused for a pulsed part that holds what the battle reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "audio/readers/AudioReaders.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/TemplateFixture.h"
#include "weapons/RangedKit.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "weapons/WeaponSideEffects.h"
#include "weapons/readers/EffectReaders.h"
#include "weapons/readers/RangedReaders.h"
#include "weapons/readers/WeaponReaders.h"

using namespace rf;
using namespace rf::test;

namespace {

constexpr float kHalf = 0.1f;  // seconds of each half of the pulse
const Vector3 kRest{1.0f, 2.0f, 1.0f};
const Vector3 kTop{1.5f, 3.0f, 1.5f};

// A weapon object carrying side effects with all three effects switched on: an orb child pulsed
// from its rest scale (1, 2, 1), a 2 s looping sound on the weapon itself stopped after 0.5 s, a
// blue and a red particle effect. The side effects are added first, so the weapon added next finds
// them on its object, as it does in a template.
struct Effects {
    WeaponSideEffects* fx = nullptr;
    Transform* orb = nullptr;
    AudioSource* sound = nullptr;
    ParticleSystem* blue = nullptr;
    ParticleSystem* red = nullptr;

    Effects(World& world, GameObject& weapon) {
        orb = &world.CreateObject("Orb", &weapon.transform()).transform();
        orb->SetLocalScale(kRest);
        sound = &weapon.AddComponent<AudioSource>();
        sound->clip = {"Whirr", 2.0f};
        sound->loop = true;
        blue = &world.CreateObject("SparkBlue", &weapon.transform()).AddComponent<ParticleSystem>();
        red = &world.CreateObject("SparkRed", &weapon.transform()).AddComponent<ParticleSystem>();
        fx = &weapon.AddComponent<WeaponSideEffects>();
        fx->scale = true;
        fx->m_parent = orb;
        fx->scaleTarget = kTop;
        fx->scaleTime = kHalf;
        fx->playSound = true;
        fx->sound = sound;
        fx->time = 0.5f;
        fx->playParticle = true;
        fx->particlePlayer = blue;
        fx->particleEnemy = red;
    }
};

void ExpectScale(const Transform& t, Vector3 want) { ExpectNear(t.localScale(), want, 1e-4f); }

}  // namespace

// A volley of three projectiles starts the side effects three times: three pulses, one sound (a
// playing sound is not restarted), the owner's particle. Each pulse grows to the target and comes
// back, and the part ends at its rest scale, never above the target on the way.
TEST(WeaponSideEffects, AVolleyOfThreeGivesThreePulsesOneSoundAndTheRestScaleAfter) {
    RangedScene s;
    ScenePools pools(s.f);
    GameObject& bow = s.f.world.CreateObject("Bow");
    bow.transform().SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 90, 0));
    Transform& start = s.f.world.CreateObject("Start", &bow.transform()).transform();
    Effects e(s.f.world, bow);
    WeaponRanged& w = bow.AddComponent<WeaponRanged>();
    w.rangedWeaponType = RangedWeaponType::BOW;
    w.projectileStartTransform_Level1 = &start;
    w.mutlipleAttacks_RotY = {-10, 0, 10};
    w.InitStats(30.0f, 5.0f, 1, 1);
    w.InitBot(&s.owner->unitObject->transform(), true);
    e.fx->InitBot(nullptr, true);
    s.Begin();

    w.Attack({25, 1, 0});
    EXPECT_EQ(w.projectilesLaunched, 3);
    EXPECT_EQ(e.fx->pulseCount(), 3);
    EXPECT_EQ(e.sound->playCount(), 1u);
    EXPECT_TRUE(e.sound->isPlaying());
    EXPECT_TRUE(e.blue->isPlaying());
    EXPECT_FALSE(e.red->isPlaying());

    float highest = 0.0f;
    for (int i = 0; i < 6; ++i) {  // 0.12 s: past the top of the pulse
        s.Step();
        highest = std::max(highest, e.orb->localScale().y);
    }
    EXPECT_GT(highest, kRest.y + 0.5f);
    EXPECT_LE(highest, kTop.y + 1e-4f);
    s.Step(10);  // 0.32 s: both halves are over
    ExpectScale(*e.orb, kRest);
}

// A pulse started at the top of another begins again from the rest scale, so the part comes back
// to rest (an enlarged part would otherwise stay enlarged); a reset in mid-pulse puts it at rest at
// once and stops sound and particles.
TEST(WeaponSideEffects, APulseDuringAPulseAndAResetEndAtTheRestScale) {
    BattleFixture f;
    GameObject& weapon = f.world.CreateObject("Weapon");
    Effects e(f.world, weapon);
    e.fx->InitBot(nullptr, false);
    f.Start();

    e.fx->DoSideEffects_OnStart();
    for (int i = 0; i < 5; ++i) f.world.StepFrame(0.02f);  // at the top
    e.fx->DoSideEffects_OnStart();
    EXPECT_TRUE(e.red->isPlaying());
    ExpectScale(*e.orb, kRest);
    for (int i = 0; i < 11; ++i) f.world.StepFrame(0.02f);
    ExpectScale(*e.orb, kRest);

    e.fx->DoSideEffects_OnStart();
    for (int i = 0; i < 3; ++i) f.world.StepFrame(0.02f);
    EXPECT_GT(e.orb->localScale().y, kRest.y);
    e.fx->ResetEverything();
    ExpectScale(*e.orb, kRest);
    for (int i = 0; i < 10; ++i) f.world.StepFrame(0.02f);
    ExpectScale(*e.orb, kRest);
    EXPECT_FALSE(e.sound->isPlaying());
    EXPECT_FALSE(e.red->isPlaying());
}

// The sound stops `time` game seconds after it started; a game pause holds a playing sound and the
// pending stop, and resuming goes on; pausing a stopped sound leaves it stopped, and a shot during
// the pause does not start a held sound again.
TEST(WeaponSideEffects, TheSoundStopsAfterItsTimeAndFollowsTheGamePause) {
    BattleFixture f;
    GameObject& weapon = f.world.CreateObject("Weapon");
    Effects e(f.world, weapon);
    f.Start();

    e.fx->PauseSound(true);
    e.fx->PauseSound(false);
    EXPECT_FALSE(e.sound->isPlaying());
    EXPECT_FALSE(e.sound->isPaused());
    EXPECT_FALSE(e.fx->soundPaused);

    e.fx->DoSideEffects_OnStart();
    for (int i = 0; i < 10; ++i) f.world.StepFrame(0.02f);  // 0.2 s of the 0.5 s
    e.fx->PauseSound(true);
    EXPECT_TRUE(e.sound->isPaused());
    f.world.clock().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) f.world.StepFrame(0.02f);  // a second of pause holds the stop
    e.fx->DoSideEffects_OnStart();
    EXPECT_EQ(e.sound->playCount(), 1u);
    EXPECT_TRUE(e.sound->isPaused());
    f.world.clock().SetTimeScale(1.0f);
    e.fx->PauseSound(false);
    EXPECT_TRUE(e.sound->isPlaying());
    for (int i = 0; i < 10; ++i) f.world.StepFrame(0.02f);
    EXPECT_TRUE(e.sound->isPlaying());
    for (int i = 0; i < 6; ++i) f.world.StepFrame(0.02f);
    EXPECT_FALSE(e.sound->isPlaying());

    // Stopped early (the owner died), the old stop does not cut the next sound short.
    e.fx->DoSideEffects_OnStart();
    e.fx->StopEverything();
    for (int i = 0; i < 15; ++i) f.world.StepFrame(0.02f);
    e.fx->DoSideEffects_OnStart();
    for (int i = 0; i < 15; ++i) f.world.StepFrame(0.02f);  // 0.3 s into the new sound
    EXPECT_TRUE(e.sound->isPlaying());
}

// A swing starts them as the weapon arms; the hub stops them when the unit dies and the battle
// controller's pause reaches the unit's sound.
TEST(WeaponSideEffects, ASwingStartsThemTheHubPausesAndStopsThem) {
    BattleFixture f;
    std::optional<Effects> e;
    WeaponMelee* sword = nullptr;
    UnitOptions o;
    o.beforeHub = [&](GameObject& go) {
        GameObject& weapon = f.world.CreateObject("Weapon", &go.transform());
        e.emplace(f.world, weapon);
        sword = &weapon.AddComponent<WeaponMelee>();
        go.GetComponent<BotAttack>()->weaponMelee1 = sword;
    };
    BotInfo& unit = f.AddUnit("Blue", true, {0, 0, 0}, o);
    f.AddUnit("Red", false, {30, 0, 0});
    f.Start();
    EXPECT_EQ(unit.referencesManager->weaponSideEffects.Get(), e->fx);

    sword->Attack();
    EXPECT_EQ(e->fx->pulseCount(), 1);
    EXPECT_TRUE(e->sound->isPlaying());
    EXPECT_TRUE(e->blue->isPlaying());
    f.gc->Pause(true);
    EXPECT_TRUE(e->sound->isPaused());
    f.gc->Pause(false);
    EXPECT_TRUE(e->sound->isPlaying());
    BattleFixture::Move(unit).ReceiveDamage(1000.0f, {10, 0, 0}, 1.0f);
    EXPECT_FALSE(e->sound->isPlaying());
    EXPECT_FALSE(e->blue->isPlaying());
}

// A pulsed part is scaled for looks only: one that holds a volume or a launcher's start point
// (itself or below it) is refused with one line naming the field and what it holds.
TEST(WeaponSideEffects, APulsedPartHoldingAVolumeOrAStartPointIsRefused) {
    struct Case {
        const char* orb;
        const char* held;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"components": {"Shape": {"kind": "sphere"}}})", ""},
        {R"({"components": {"SphereCollider": {"radius": 0.2, "isTrigger": true}}})", "a volume"},
        {R"({"children": {"Start": {}}})", "a projectile start point"},
    };
    for (const Case& c : cases) {
        TemplateFixture t({RegisterPlatformComponents, RegisterWeaponComponents, RegisterRangedComponents,
                           RegisterEffectComponents, RegisterAudioComponents});
        const std::string text = std::string(R"({"root": {"components": {)") +
                                 R"("WeaponSideEffects": {"scale": true, "m_parent": "Orb", "scaleTarget": [2, 2, 2], "scaleTime": 0.1},)" +
                                 R"("WeaponRanged": {"rangedWeaponType": "BOW", "projectileStartTransform_Level1": )" +
                                 (std::string(c.held) == "a projectile start point" ? R"("Orb/Start")" : R"("Tip")") +
                                 R"(}}, "children": {"Tip": {}, "Orb": )" + c.orb + "}}}";
        GameObject* built = t.Build("Staff", text);
        if (*c.held == '\0') {
            EXPECT_NE(built, nullptr) << t.errors.Text();
            continue;
        }
        EXPECT_EQ(built, nullptr);
        EXPECT_EQ(t.errors.Text(), std::string("Staff.json: root.components.WeaponSideEffects.m_parent: the pulsed part \"Orb\" holds ") +
                                       c.held)
            << c.orb;
    }
}
