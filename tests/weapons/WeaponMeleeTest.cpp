// Melee weapons in a real battle scene: units with physics bodies registered with the battle
// controller, and a sword (a trigger box on a child of its owner) touching them through the
// physics steps of the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/EffectsKit.h"
#include "weapons/Particles_Manager.h"
#include "weapons/WeaponMelee.h"
#include "units/SharedManagers.h"

using namespace rf;
using rf::test::BattleFixture;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// A blue owner at x = -2 whose sword reaches over x in [0, 1], z in [-2, 2]; every unit made by
// Unit() is tagged "Player" like a unit's body volume. Units placed at x = 0.5 stand in reach.
struct MeleeScene {
    BattleFixture f;
    Particles_Manager* particles = nullptr;
    BotInfo* owner = nullptr;
    WeaponMelee* sword = nullptr;

    explicit MeleeScene(bool withParticles = true) {
        if (withParticles) particles = &rf::test::AddParticlesManager(f.world, 1);
        owner = &Unit("Owner", true, {-2, 0, 0});
        GameObject& w = f.world.CreateObject("Sword", &owner->unitObject->transform());
        w.transform().SetPosition({0.5f, 0.5f, 0});
        BoxCollider& blade = w.AddComponent<BoxCollider>();
        blade.SetSize({1, 1, 4});
        blade.SetIsTrigger(true);
        sword = &w.AddComponent<WeaponMelee>();
        sword->InitStats(30.0f, 1, 5.0f);
        sword->InitBot(owner->referencesManager.Get(), &owner->unitObject->transform(), true,
                       AttackParticleType::NOTHING, false);
    }

    // A unit that stands where it is put: without a ground movement it neither walks nor turns.
    BotInfo& Unit(const std::string& name, bool blue, Vector3 at, std::string tag = "Player") {
        BotInfo& u = f.AddUnit(name, blue, at);
        u.unitObject->SetTag(std::move(tag));
        u.unitObject->DestroyComponent(*u.unitObject->GetComponent<HumanMovement>());
        return u;
    }
    // Starts the battle and runs its first frame (the sword's first frame disarms it).
    void Begin() {
        f.Start();
        Step();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) f.world.StepFrame(kStep);
    }
    static float Health(BotInfo& u) { return BattleFixture::Move(u).m_health; }
    // Names of the given units that lost health.
    static std::vector<std::string> Hurt(std::initializer_list<BotInfo*> units) {
        std::vector<std::string> out;
        for (BotInfo* u : units)
            if (Health(*u) < 100.0f) out.push_back(u->unitObject->name());
        return out;
    }
};

}  // namespace

// Every enemy in reach starts touching the blade in the same physics step; contacts are delivered
// one by one (first-made unit first), and the blow that uses up the penetration switches the
// blade off so the rest of that step's contacts never arrive.
TEST(WeaponMelee, PenetrationCountsEnemiesTouchedInOnePhysicsStep) {
    struct Case {
        int32_t penetration;
        int enemies;
        std::vector<std::string> hurt;
        bool armedAfter;
    };
    const Case cases[] = {
        {1, 2, {"R0"}, false},
        {2, 2, {"R0", "R1"}, false},
        {3, 4, {"R0", "R1", "R2"}, false},
        {3, 2, {"R0", "R1"}, true},
        {0, 2, {"R0"}, false},   // the count is tested after the blow: one enemy is still hit
        {-2, 2, {"R0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("penetration " + std::to_string(c.penetration) + ", enemies " + std::to_string(c.enemies));
        MeleeScene s;
        std::vector<BotInfo*> enemies;
        for (int i = 0; i < c.enemies; ++i)
            enemies.push_back(&s.Unit(std::string("R").append(std::to_string(i)), false, {0.5f, 0, -1.5f + 1.0f * i}));
        s.sword->InitStats(30.0f, c.penetration, 5.0f);
        s.Begin();
        s.sword->Attack();
        s.Step();

        std::vector<std::string> hurt;
        for (BotInfo* e : enemies)
            if (MeleeScene::Health(*e) < 100.0f) {
                EXPECT_FLOAT_EQ(MeleeScene::Health(*e), 70.0f);
                hurt.push_back(e->unitObject->name());
            }
        EXPECT_EQ(hurt, c.hurt);
        EXPECT_EQ(s.sword->countPene, static_cast<int32_t>(c.hurt.size()));
        EXPECT_EQ(s.sword->IsArmed(), c.armedAfter);

        // Standing on in the blade hurts nobody again: contacts are starts, not overlaps.
        s.Step(10);
        EXPECT_EQ(s.sword->countPene, static_cast<int32_t>(c.hurt.size()));
    }
}

// Only a living enemy unit's body is hit. Everything else in reach is passed over without using
// penetration, even when its contact comes first: the owner's own body, a friend, a dead enemy
// whose body is still on, an enemy volume not tagged "Player" and a "Player" volume of no
// registered unit.
TEST(WeaponMelee, FriendsDeadAndForeignVolumesAreIgnoredAndCostNothing) {
    MeleeScene s;
    // Stretch the blade over its owner's body too.
    auto* blade = s.sword->gameObject().GetComponent<BoxCollider>();
    blade->SetSize({4, 1, 6});
    s.sword->transform().SetPosition({-1.0f, 0.5f, 0});

    BotInfo& friendUnit = s.Unit("Friend", true, {0.5f, 0, -2.5f});
    BotInfo& dead = s.Unit("Dead", false, {0.5f, 0, -1.5f});
    BotInfo& untagged = s.Unit("Untagged", false, {0.5f, 0, -0.5f}, "Untagged");
    GameObject& stranger = s.f.world.CreateObject("Stranger");  // e.g. a unit of an earlier battle
    stranger.SetTag("Player");
    stranger.transform().SetPosition({0.5f, 0, 0.5f});
    stranger.AddComponent<SphereCollider>().SetRadius(0.4f);
    stranger.AddComponent<Rigidbody>().SetIsKinematic(true);
    BotInfo& enemy = s.Unit("Enemy", false, {0.5f, 0, 1.5f});
    s.Begin();
    BattleFixture::Move(dead).isDead = true;  // dead, its body volume left on

    s.sword->Attack();
    s.Step();
    EXPECT_EQ(MeleeScene::Hurt({s.owner, &friendUnit, &dead, &untagged, &enemy}), std::vector<std::string>{"Enemy"});
    EXPECT_EQ(s.sword->countPene, 1);
    EXPECT_FALSE(s.sword->IsArmed());
}

// The weapon is harmless until the dispatcher arms it, stays armed without any timer until the
// dispatcher or a used-up penetration disarms it, and a fresh Attack starts a fresh count.
TEST(WeaponMelee, ArmedOnlyFromAttackUntilResetOrUsedUp) {
    MeleeScene s;
    BotInfo& enemy = s.Unit("Enemy", false, {6, 0, 0});  // out of reach for now
    Transform& enemyAt = enemy.unitObject->transform();
    s.sword->InitStats(10.0f, 2, 5.0f);
    s.Begin();
    EXPECT_FALSE(s.sword->IsArmed());  // a new weapon is unarmed after its first frame

    // Never armed: walking into the blade does nothing.
    enemyAt.SetPosition({0.5f, 0, 0});
    s.Step(3);
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 100.0f);

    // Armed with the enemy already inside: hit at the next step. Penetration 2 is not used up, so
    // the weapon stays armed for seconds; the enemy leaving and coming back is hit again.
    s.sword->Attack();
    s.Step();
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 90.0f);
    enemyAt.SetPosition({6, 0, 0});
    s.Step(150);  // 3 s
    EXPECT_TRUE(s.sword->IsArmed());
    enemyAt.SetPosition({0.5f, 0, 0});
    s.Step();
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 80.0f);
    EXPECT_FALSE(s.sword->IsArmed());  // second hit used up penetration 2

    // Re-armed by the dispatcher while still touching: a fresh swing and a fresh count.
    s.sword->Attack();
    EXPECT_EQ(s.sword->countPene, 0);
    s.Step();
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 70.0f);
    EXPECT_EQ(s.sword->countPene, 1);
    EXPECT_TRUE(s.sword->IsArmed());

    // Disarmed by the dispatcher: no further hits, even on a fresh contact.
    s.sword->ResetWeapon();
    enemyAt.SetPosition({6, 0, 0});
    s.Step(2);
    enemyAt.SetPosition({0.5f, 0, 0});
    s.Step(2);
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 70.0f);

    // Arming and disarming before a step lands nothing; ResetEverything leaves it unarmed.
    s.sword->Attack();
    s.sword->ResetEverything();
    s.Step(2);
    EXPECT_FLOAT_EQ(MeleeScene::Health(enemy), 70.0f);
    EXPECT_FALSE(s.sword->IsArmed());
    EXPECT_EQ(s.sword->countPene, 0);
}

// A blow that takes the last health kills the enemy, and the battle controller hears of it.
TEST(WeaponMelee, KillingBlowReportsTheDeath) {
    MeleeScene s;
    BotInfo& enemy = s.Unit("Enemy", false, {0.5f, 0, 0});
    s.sword->InitStats(150.0f, 1, 5.0f);
    s.Begin();
    s.sword->Attack();
    s.Step();
    EXPECT_TRUE(BattleFixture::Move(enemy).isDead);
    EXPECT_EQ(s.f.gc->enemyBotsDied, 1);
}

// The owner is struck down in the same physics step as its own blade touches two enemies (the
// contact that kills it comes first): its blows of that step still land, as many as its
// penetration allows, and only then does it fall; its blade is harmless from the next step on.
TEST(WeaponMelee, AnOwnerKilledInTheStepStillLandsThatStepsBlows) {
    struct Case {
        int32_t penetration;
        std::vector<std::string> hurt;
    };
    for (const Case& c : {Case{1, {"R0"}}, Case{3, {"R0", "R1"}}}) {
        SCOPED_TRACE("penetration " + std::to_string(c.penetration));
        MeleeScene s;
        s.owner->referencesManager->botAttack->weaponMelee1 = s.sword;
        BotInfo& r0 = s.Unit("R0", false, {0.5f, 0, -1});
        // R0's blade reaches over the owner's body; its contact with it is delivered first.
        GameObject& w = s.f.world.CreateObject("RedSword", &r0.unitObject->transform());
        w.transform().SetPosition({-2, 0.5f, 0});
        BoxCollider& blade = w.AddComponent<BoxCollider>();
        blade.SetSize({1, 1, 1});
        blade.SetIsTrigger(true);
        WeaponMelee& redSword = w.AddComponent<WeaponMelee>();
        redSword.InitBot(r0.referencesManager.Get(), &r0.unitObject->transform(), false, AttackParticleType::NOTHING, false);
        r0.referencesManager->botAttack->weaponMelee1 = &redSword;
        BotInfo& r1 = s.Unit("R1", false, {0.5f, 0, 1});
        BotInfo& late = s.Unit("Late", false, {6, 0, 0});
        s.Begin();
        // After the battle start, which hands the dispatchers' weapons the units' own stats.
        s.sword->InitStats(150.0f, c.penetration, 5.0f);
        redSword.InitStats(150.0f, 1, 5.0f);
        redSword.Attack();
        s.sword->Attack();
        s.Step();
        EXPECT_TRUE(BattleFixture::Move(*s.owner).isDead);
        EXPECT_EQ(MeleeScene::Hurt({&r0, &r1}), c.hurt);
        // Every death was reported in that step, and both blades are disarmed.
        EXPECT_EQ(s.f.gc->playerBotsDied, 1);
        EXPECT_EQ(s.f.gc->enemyBotsDied, static_cast<int32_t>(c.hurt.size()));
        EXPECT_FALSE(s.sword->IsArmed());
        EXPECT_FALSE(redSword.IsArmed());

        late.unitObject->transform().SetPosition({0.5f, 0, 0});
        s.Step(2);
        EXPECT_FLOAT_EQ(MeleeScene::Health(late), 100.0f);
    }
}

// A giant's blow asks the particle manager (through the units' shared reference) for an impact on
// the ground below the fist; other weapons ask for nothing, and without a manager nothing fails.
TEST(WeaponMelee, GiantImpactIsAskedForAtGroundHeightBelowTheWeapon) {
    MeleeScene s;
    ASSERT_EQ(s.f.world.system<SharedManagers>().particlesManager.Get(), s.particles);
    const ParticlesValues& impact = s.particles->GiantParticlesValues.at(0);
    s.Begin();
    s.sword->transform().SetPosition({1.5f, 3.7f, -0.25f});
    s.sword->PlayAttackParticle();  // NOTHING
    EXPECT_FALSE(impact.thisParticle->isPlaying());

    s.sword->attackParticleType = AttackParticleType::GIANT;
    s.sword->PlayAttackParticle();
    ASSERT_TRUE(impact.thisParticle->isPlaying());
    const Vector3 at = impact.thisTransform->position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.y, 0.2f);
    EXPECT_FLOAT_EQ(at.z, -0.25f);

    MeleeScene none(false);
    EXPECT_EQ(none.f.world.system<SharedManagers>().particlesManager.Get(), nullptr);
    none.sword->attackParticleType = AttackParticleType::GIANT;
    none.sword->PlayAttackParticle();
}
