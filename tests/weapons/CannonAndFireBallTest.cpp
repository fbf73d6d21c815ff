// Cannon balls (physics projectiles that hurt while live and then shrink away) and fire balls
// (arrow-like flight ending in a blast) in a battle scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/RangedKit.h"

using namespace rf;
using namespace rf::test;

namespace {

// Steps until the ball is dead (at most `limit` seconds); the game time it went dead.
float StepUntilDead(RangedScene& s, Bullet_Cannon& ball, float limit = 5.0f) {
    const float end = s.now() + limit;
    while (!ball.grounded && s.now() < end) s.Step();
    return s.now();
}

}  // namespace

// The countdown to going dead starts in the first frame the ball no longer rises (vertical speed
// 0.1 or less) or when it touches the ground, and lasts delayStopTime (1 s).
TEST(Bullet_Cannon, GoesDeadOneSecondAfterItStopsRisingOrTouchesTheGround) {
    struct Case {
        const char* name;
        float pitch;
        bool onGround;
        float deadAfter;  // seconds after launch, computed from the arc where it matters
    };
    const float g = 9.81f, v = 10.0f;
    const float topOfArc = (v * std::sin(45.0f / 57.29578f) - 0.1f) / g;
    const Case cases[] = {
        {"upward", -45.0f, false, topOfArc + 1.0f},
        {"level", 0.0f, false, 1.0f},
        {"downward", 30.0f, false, 1.0f},
        {"upward from the ground", -45.0f, true, 1.0f},  // the ground contact starts it while rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedScene s;
        ASSERT_NEAR(s.f.world.system<PhysicsWorld>().gravity().y, -g, 1e-4f);
        if (c.onGround) s.Scenery("Ground", {0, -1, 0}, {40, 2, 40});
        s.Begin();
        Bullet_Cannon& ball = s.Make<Bullet_Cannon>(Projectile::Cannon, {0, c.onGround ? 0.2f : 40.0f, 0}, {c.pitch, 90, 0});
        const float launched = s.now();
        s.Launch(ball, v);
        EXPECT_FALSE(ball.stoped);
        ExpectNear(ball.thisRB->velocity(), ball.transform().forward() * v);
        const float deadAt = StepUntilDead(s, ball);
        EXPECT_NEAR(deadAt - launched, c.deadAfter, 0.025f);
        EXPECT_TRUE(ball.stoped);
        EXPECT_TRUE(ball.gameObject().activeSelf());  // still shown: it shrinks away later
    }
}

// While live the ball hurts every living enemy it bumps into and rolls on; the shooter and friends
// are pushed but not hurt; once dead it hurts nobody.
TEST(Bullet_Cannon, HurtsEveryEnemyItBumpsUntilItIsDead) {
    RangedScene s;
    BotInfo& first = s.Unit("First", false, {20, 0, 0});
    BotInfo& friendUnit = s.Unit("Friend", true, {20, 0, 4});
    BotInfo& second = s.Unit("Second", false, {20, 0, 8});
    BotInfo& late = s.Unit("Late", false, {20, 0, 12});
    s.Begin();
    Bullet_Cannon& ball = s.Make<Bullet_Cannon>(Projectile::Cannon, {0, 0.5f, 0}, {0, 90, 0});
    ball.thisRB->SetUseGravity(false);
    s.Launch(ball, 0.0f);  // lies where it is: live for 1 s

    // Each unit is moved onto the ball in turn: a fresh contact.
    auto bump = [&](BotInfo& u) {
        u.unitObject->transform().SetPosition(ball.transform().position());
        s.Step(3);
        u.unitObject->transform().SetPosition({20, 0, u.unitObject->transform().position().z + 100});
        s.Step(2);
    };
    bump(first);
    bump(*s.owner);
    bump(friendUnit);
    bump(second);
    EXPECT_FALSE(ball.grounded);
    StepUntilDead(s, ball);
    bump(late);
    EXPECT_EQ(RangedScene::Hurt({&first, s.owner, &friendUnit, &second, &late}),
              (std::vector<std::string>{"First", "Second"}));
    EXPECT_FLOAT_EQ(RangedScene::Health(first), 70.0f);
}

// A dead ball stays shown for 2 s, shrinks to nothing in 0.5 s and hides, which gives it back to
// its pool. A pool reset in mid-shrink hides it at once, cancels the shrink and restores its size.
TEST(Bullet_Cannon, ShrinksAwayAfterDeathAndAPoolResetCutsThatShort) {
    RangedScene s;
    GameObject& item = s.f.world.CreateTemplate("Ball");
    AddProjectileParts(item, Projectile::Cannon);
    item.GetComponent<Rigidbody>()->SetUseGravity(false);
    s.f.cannonBalls->item_level1 = &item;
    s.Begin();

    auto fire = [&] {
        BasicPoolManager::PoolData* d = s.f.cannonBalls->Trigger({0, 30, 0}, Quaternion::Euler(0, 90, 0), 1);
        EXPECT_NE(d, nullptr);
        EXPECT_NE(d->bulletCannon.Get(), nullptr);  // found on the copy when it was made
        s.Launch(*d->bulletCannon, 0.0f);
        return d;
    };
    BasicPoolManager::PoolData* d = fire();
    Bullet_Cannon& ball = *d->bulletCannon;
    const float dead = StepUntilDead(s, ball);
    Transform& t = ball.transform();
    auto runTo = [&](float at) {
        while (s.now() < dead + at - 1e-4f) s.Step();
    };
    runTo(1.96f);
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    runTo(2.25f);
    EXPECT_NEAR(t.localScale().x, 0.5f, 0.1f);  // linear, give or take a frame
    runTo(2.6f);
    EXPECT_FALSE(ball.gameObject().activeSelf());

    // The hidden copy is taken again and shown at its full size.
    BasicPoolManager::PoolData* again = fire();
    EXPECT_EQ(again, d);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    const float dead2 = StepUntilDead(s, ball);
    while (s.now() < dead2 + 2.2f) s.Step();
    ASSERT_LT(t.localScale().x, 0.9f);
    s.f.cannonBalls->ResetEverything();
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_TRUE(ball.stoped);
    EXPECT_FALSE(ball.grounded);
    EXPECT_FALSE(ball.delayStopStarted);
    ball.gameObject().SetActive(true);  // were the shrink still running, it would go on now
    s.Step(50);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_TRUE(ball.gameObject().activeSelf());
}

namespace {

// A fire ball with its visible ball and blast effect as children.
Arrow_Bomb& MakeFireBall(RangedScene& s, Vector3 at, Vector3 euler, float radius) {
    Arrow_Bomb& b = s.Make<Arrow_Bomb>(Projectile::FireBall, at, euler);
    b.explosionRadius = radius;
    b.rotateSpeed = 0.0f;
    b.bombParent = &s.f.world.CreateObject("Ball", &b.transform());
    b.explosionParticle = &s.f.world.CreateObject("Blast", &b.transform()).AddComponent<ParticleSystem>();
    return b;
}

void LaunchFireBall(Arrow_Bomb& b, Transform* shooter, bool blue, float speed, int32_t penetration) {
    b.InitStats(30.0f, speed, 5.0f, penetration);
    b.InitBot(shooter, blue);
    b.Begin();
}

}  // namespace

// The blast reaches the volumes on the enemy side's unit layers within its radius, at most as
// many as the shot's penetration; each reached living unit is hurt once.
TEST(Arrow_Bomb, ABlastHurtsUpToItsPenetrationOnTheEnemyLayersOnly) {
    struct Case {
        bool blueBall;
        int32_t penetration;
        int redHurt, blueHurt;
    };
    const Case cases[] = {
        {true, 3, 3, 0}, {true, 0, 0, 0}, {true, 1, 1, 0}, {true, 15, 10, 0}, {true, 40, 10, 0}, {false, 15, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.blueBall ? "blue" : "red") + " ball, penetration " + std::to_string(c.penetration));
        RangedScene s;
        const Vector3 centre{10, 0, 0};
        std::vector<BotInfo*> red, blue;
        for (int i = 0; i < 10; ++i) {
            const float a = 6.2831853f * i / 10.0f;
            red.push_back(&s.Unit(std::string("R").append(std::to_string(i)), false, centre + Vector3(std::cos(a), 0, std::sin(a)) * 2.0f));
        }
        for (int i = 0; i < 3; ++i) {
            const float a = 6.2831853f * i / 3.0f;
            blue.push_back(&s.Unit(std::string("B").append(std::to_string(i)), true, centre + Vector3(std::cos(a), 0, std::sin(a)) * 0.9f));
        }
        BotInfo& far = s.Unit("Far", false, {18, 0, 0});  // out of the radius
        s.Begin();
        Arrow_Bomb& b = MakeFireBall(s, centre + Vector3(0, 0.5f, 0), {0, 90, 0}, 5.0f);
        LaunchFireBall(b, nullptr, c.blueBall, 0.0f, c.penetration);
        b.Explode();
        b.Explode();  // once per launch
        int redHurt = 0, blueHurt = 0;
        for (BotInfo* u : red) redHurt += RangedScene::Health(*u) < 100.0f ? 1 : 0;
        for (BotInfo* u : blue) blueHurt += RangedScene::Health(*u) < 100.0f ? 1 : 0;
        EXPECT_EQ(redHurt, c.redHurt);
        EXPECT_EQ(blueHurt, c.blueHurt);
        for (BotInfo* u : red) {
            if (RangedScene::Health(*u) < 100.0f) {
                EXPECT_FLOAT_EQ(RangedScene::Health(*u), 70.0f);
            }
        }
        EXPECT_FLOAT_EQ(RangedScene::Health(far), 100.0f);
        EXPECT_TRUE(b.explosionParticle->isPlaying());  // the effect plays even when nobody is reached
    }
}

// The ball flies on through friends and barriers and explodes on an enemy, on the ground or at
// height 0, hurting who stands near; it hides its visible ball at once, plays its blast sound
// when it has one, and hides itself explosionTime later.
TEST(Arrow_Bomb, ExplodesOnAnEnemyTheGroundOrHeightZeroAndHidesAfterItsBlast) {
    enum class Path { FriendThenEnemy, BarrierThenGround, DownToHeightZero };
    struct Case {
        Path path;
        AudioBattleType audio;
        std::vector<std::string> hurt;
        float explodedNearX;
    };
    const Case cases[] = {
        {Path::FriendThenEnemy, AudioBattleType::FIRE_EXPLOSION, {"Enemy"}, 8.5f},
        {Path::BarrierThenGround, AudioBattleType::NOTHING, {"Bystander"}, 8.5f},
        {Path::DownToHeightZero, AudioBattleType::FIRE_EXPLOSION, {"Bystander"}, 1.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.path));
        RangedScene s(true);
        std::vector<BotInfo*> units{s.owner};
        Vector3 start{-1, 0.5f, 0}, euler{0, 90, 0};
        switch (c.path) {
            case Path::FriendThenEnemy:
                units.push_back(&s.Unit("Friend", true, {3, 0, 0}));
                units.push_back(&s.Unit("Enemy", false, {9, 0, 0}));
                break;
            case Path::BarrierThenGround:
                s.Scenery("Barrier", {3, 0, 0}, {1, 4, 4});
                s.Scenery("Ground", {9, 0, 0}, {1, 4, 4});
                units.push_back(&s.Unit("Bystander", false, {9, 0, 1.5f}));
                break;
            case Path::DownToHeightZero:
                start = {0, 1, 0};
                euler = {30, 90, 0};
                units.push_back(&s.Unit("Bystander", false, {1.7f, 0, 1.2f}));
                break;
        }
        s.Begin();
        Arrow_Bomb& b = MakeFireBall(s, start, euler, 2.0f);
        b.audioType = c.audio;
        ASSERT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::FIRE_EXPLOSION), 1);
        LaunchFireBall(b, &s.owner->unitObject->transform(), true, 20.0f, 5);
        EXPECT_TRUE(b.bombParent->activeSelf());
        while (!b.exploded && s.now() < 3.0f) s.Step();
        ASSERT_TRUE(b.exploded);
        const float at = s.now();
        EXPECT_NEAR(b.transform().position().x, c.explodedNearX, 0.45f);
        EXPECT_EQ(RangedScene::Hurt(units), c.hurt);
        EXPECT_FALSE(b.bombParent->activeSelf());
        EXPECT_TRUE(b.explosionParticle->isPlaying());
        EXPECT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::FIRE_EXPLOSION),
                  c.audio == AudioBattleType::FIRE_EXPLOSION ? 0 : 1);

        // Spent: it no longer moves, stays shown for its effect (0.5 s), then hides.
        const Vector3 spentAt = b.transform().position();
        while (s.now() < at + 0.4f) s.Step();
        EXPECT_TRUE(b.gameObject().activeSelf());
        ExpectNear(b.transform().position(), spentAt);
        while (s.now() < at + 0.6f) s.Step();
        EXPECT_FALSE(b.gameObject().activeSelf());
    }
}
