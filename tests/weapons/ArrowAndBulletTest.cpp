// Arrows and bullets in a battle scene: their flight (per physics step for arrows, per frame for
// bullets), what stops them and whom they hurt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapons/RangedKit.h"

using namespace rf;
using namespace rf::test;

namespace {

const char* Name(Projectile p) { return p == Projectile::Arrow ? "arrow" : "bullet"; }

// Stopped projectiles are also hidden: back in their pool.
template <class T>
bool Flying(const T& p) {
    return !p.stoped && p.gameObject().activeSelf();
}

}  // namespace

// An arrow moves speed × 0.05 along its nose and drops its nose by rotateSpeed × 0.05 degrees
// every physics step, whatever the step's length; a bullet moves speed × frame time and drops
// rotateSpeed degrees per second. The heading is kept; a nose straight up has no turn axis.
TEST(ArrowAndBullet, FlightFollowsTheNoseWhileItDropsSteadily) {
    struct Case {
        Projectile kind;
        float pitch, yaw;  // launch nose
        float dt;          // frame (and physics step) length
        int updates;
        float perUpdate;   // metres moved each update
        float pitchAfter;  // degrees below the horizontal at the end
    };
    const Case cases[] = {
        {Projectile::Arrow, 0, 0, 0.02f, 10, 2.0f, 1.0f},      // speed 40, rotateSpeed 2: 0.1° a step
        {Projectile::Arrow, 0, 90, 0.01f, 10, 2.0f, 1.0f},     // half the step: the same per step
        {Projectile::Arrow, -20, 270, 0.02f, 10, 2.0f, -19.0f},
        {Projectile::Arrow, -90, 0, 0.02f, 10, 2.0f, -90.0f},  // straight up: never turns
        {Projectile::Bullet, 0, 0, 0.02f, 25, 0.8f, 1.0f},     // 0.5 s: 20 m and 1°
        {Projectile::Bullet, 0, 90, 0.01f, 50, 0.4f, 1.0f},
        {Projectile::Bullet, -20, 270, 0.02f, 25, 0.8f, -19.0f},
        {Projectile::Bullet, 90, 0, 0.02f, 5, 0.8f, 90.0f},    // straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " pitch " + std::to_string(c.pitch) + " yaw " +
                     std::to_string(c.yaw) + " dt " + std::to_string(c.dt));
        RangedScene s;
        s.f.world.clock().SetFixedDeltaTime(c.dt);
        const Vector3 start{0, 50, 0};
        Transform* t = nullptr;
        if (c.kind == Projectile::Arrow) {
            Arrow& a = s.Make<Arrow>(c.kind, start, {c.pitch, c.yaw, 0});
            a.rotateSpeed = 2.0f;
            s.Launch(a, 40.0f);
            t = &a.transform();
        } else {
            Bullet& b = s.Make<Bullet>(c.kind, start, {c.pitch, c.yaw, 0});
            b.rotateSpeed = 2.0f;
            s.Launch(b, 40.0f);
            t = &b.transform();
        }
        const Vector3 heading = Vector3(t->forward().x, 0, t->forward().z).Normalized();
        for (int i = 0; i < c.updates; ++i) {
            const Vector3 before = t->position(), nose = t->forward();
            s.Step(1, c.dt);
            // Each update moves exactly along the nose it started with.
            ExpectNear(t->position() - before, nose * c.perUpdate, 1e-4f);
        }
        EXPECT_NEAR(PitchDown(t->forward()), c.pitchAfter, 2e-3f);
        if (c.pitch > -90 && c.pitch < 90) ExpectNear(Vector3(t->forward().x, 0, t->forward().z).Normalized(), heading);
    }
}

// Whatever the nose does, a projectile is spent at height 0 at the latest: it stops, hides and
// no longer moves.
TEST(ArrowAndBullet, StopAtHeightZero) {
    for (Projectile kind : {Projectile::Arrow, Projectile::Bullet}) {
        SCOPED_TRACE(Name(kind));
        RangedScene s;
        if (kind == Projectile::Arrow) {
            Arrow& a = s.Launch(s.Make<Arrow>(kind, {0, 0.5f, 0}, {60, 90, 0}), 40.0f);
            s.Step(3);
            EXPECT_FALSE(Flying(a));
        } else {
            Bullet& b = s.Launch(s.Make<Bullet>(kind, {0, 0.5f, 0}, {60, 90, 0}), 40.0f);
            s.Step(3);
            EXPECT_FALSE(Flying(b));
            const Vector3 at = b.transform().position();
            b.gameObject().SetActive(true);  // shown again but stopped: it stays where it is
            s.Step(2);
            ExpectNear(b.transform().position(), at);
        }
    }
}

// A projectile flies along x through one obstacle at x = 3 towards a red witness at x = 9.
// Enemies are hurt and stop the projectile (a multi-target arrow flies on); the ground stops
// both kinds, a barrier only bullets; the shooter, friends, corpses and unregistered volumes are
// passed as if they were not there. A shooter that died meanwhile still hurts.
TEST(ArrowAndBullet, WhatEachObstacleDoesToTheProjectile) {
    enum class Obstacle { Enemy, EnemyShooterDead, Friend, Corpse, Stranger, Shooter, Ground, Barrier };
    struct Case {
        Projectile kind;
        bool multiTarget;
        Obstacle obstacle;
        std::vector<std::string> hurt;
        bool flyingAfter;
    };
    const std::vector<std::string> none, witness{"Witness"}, enemy{"Enemy"}, both{"Enemy", "Witness"};
    const Case cases[] = {
        {Projectile::Arrow, false, Obstacle::Enemy, enemy, false},
        {Projectile::Arrow, true, Obstacle::Enemy, both, true},
        {Projectile::Bullet, false, Obstacle::Enemy, enemy, false},
        {Projectile::Arrow, false, Obstacle::EnemyShooterDead, enemy, false},
        {Projectile::Bullet, false, Obstacle::EnemyShooterDead, enemy, false},
        {Projectile::Arrow, false, Obstacle::Friend, witness, false},
        {Projectile::Bullet, false, Obstacle::Friend, witness, false},
        {Projectile::Arrow, false, Obstacle::Corpse, witness, false},
        {Projectile::Bullet, false, Obstacle::Corpse, witness, false},
        {Projectile::Arrow, false, Obstacle::Stranger, witness, false},
        {Projectile::Arrow, false, Obstacle::Shooter, witness, false},
        {Projectile::Bullet, false, Obstacle::Shooter, witness, false},
        {Projectile::Arrow, true, Obstacle::Ground, none, false},
        {Projectile::Bullet, false, Obstacle::Ground, none, false},
        {Projectile::Arrow, false, Obstacle::Barrier, witness, false},
        {Projectile::Arrow, true, Obstacle::Barrier, witness, true},
        {Projectile::Bullet, false, Obstacle::Barrier, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.multiTarget ? " multi-target" : "") + ", obstacle " +
                     std::to_string(static_cast<int>(c.obstacle)));
        RangedScene s;
        Vector3 start{-1, 0.5f, 0};
        BotInfo* obstacleUnit = nullptr;
        switch (c.obstacle) {
            case Obstacle::Enemy:
            case Obstacle::EnemyShooterDead: obstacleUnit = &s.Unit("Enemy", false, {3, 0, 0}); break;
            case Obstacle::Friend: obstacleUnit = &s.Unit("Friend", true, {3, 0, 0}); break;
            case Obstacle::Corpse: obstacleUnit = &s.Unit("Corpse", false, {3, 0, 0}); break;
            case Obstacle::Stranger: {
                GameObject& go = s.Scenery("Player", {3, 0, 0}, {1, 2, 1});  // a unit of no battle
                go.AddComponent<Rigidbody>().SetIsKinematic(true);
                break;
            }
            case Obstacle::Shooter: start = {-3, 0.5f, 0}; break;  // leaves from inside its shooter
            case Obstacle::Ground: s.Scenery("Ground", {3, 0, 0}, {1, 4, 4}); break;
            case Obstacle::Barrier: s.Scenery("Barrier", {3, 0, 0}, {1, 4, 4}); break;
        }
        BotInfo& w = s.Unit("Witness", false, {9, 0, 0});
        s.Begin();
        if (c.obstacle == Obstacle::Corpse) BattleFixture::Move(*obstacleUnit).isDead = true;
        if (c.obstacle == Obstacle::EnemyShooterDead) BattleFixture::Kill(*s.owner);

        bool flying = false;
        if (c.kind == Projectile::Arrow) {
            Arrow& a = s.Make<Arrow>(c.kind, start, {0, 90, 0});
            a.isMultiTarget = c.multiTarget;
            s.Launch(a, 40.0f);
            s.Step(8);  // 16 m: past the witness
            flying = Flying(a);
        } else {
            Bullet& b = s.Launch(s.Make<Bullet>(c.kind, start, {0, 90, 0}), 40.0f);
            s.Step(20);
            flying = Flying(b);
        }
        std::vector<BotInfo*> units{s.owner, &w};
        if (obstacleUnit != nullptr) units.insert(units.begin() + 1, obstacleUnit);
        std::vector<std::string> hurt;
        for (BotInfo* u : units)
            if (RangedScene::Health(*u) < 100.0f) {
                EXPECT_FLOAT_EQ(RangedScene::Health(*u), 70.0f) << u->unitObject->name();  // hurt once
                hurt.push_back(u->unitObject->name());
            }
        EXPECT_EQ(hurt, c.hurt);
        EXPECT_EQ(flying, c.flyingAfter);
    }
}

// Two enemies side by side start touching the projectile in the same physics step. Stopping at
// the first blow ends that step's contacts: a normal arrow or a bullet hurts one of them, a
// multi-target arrow both.
TEST(ArrowAndBullet, OnlyMultiTargetArrowsHurtTwoEnemiesTouchedInOneStep) {
    struct Case {
        Projectile kind;
        bool multiTarget;
        int hurt;
    };
    for (const Case& c : {Case{Projectile::Arrow, false, 1}, Case{Projectile::Arrow, true, 2},
                          Case{Projectile::Bullet, false, 1}}) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.multiTarget ? " multi-target" : ""));
        RangedScene s;
        BotInfo& a = s.Unit("A", false, {3, 0, -0.6f});
        BotInfo& b = s.Unit("B", false, {3, 0, 0.6f});
        s.Begin();
        // Wide enough to reach both at once: 1.6 m across the flight.
        GameObject* go = nullptr;
        if (c.kind == Projectile::Arrow) {
            Arrow& arrow = s.Make<Arrow>(c.kind, {-1, 0.5f, 0}, {0, 90, 0});
            arrow.isMultiTarget = c.multiTarget;
            go = &arrow.gameObject();
        } else {
            go = &s.Make<Bullet>(c.kind, {-1, 0.5f, 0}, {0, 90, 0}).gameObject();
        }
        go->GetComponent<BoxCollider>()->SetSize({1.6f, 0.2f, 1.0f});
        if (c.kind == Projectile::Arrow) s.Launch(*go->GetComponent<Arrow>(), 40.0f);
        else s.Launch(*go->GetComponent<Bullet>(), 40.0f);

        // Both are first touched in the same step; let it come.
        int steps = 0;
        while (RangedScene::Hurt({&a, &b}).empty() && steps < 20) {
            s.Step();
            ++steps;
        }
        EXPECT_EQ(static_cast<int>(RangedScene::Hurt({&a, &b}).size()), c.hurt);
        s.Step(5);
        EXPECT_EQ(static_cast<int>(RangedScene::Hurt({&a, &b}).size()), c.hurt);
        EXPECT_FLOAT_EQ(RangedScene::Health(a) + RangedScene::Health(b), 200.0f - 30.0f * c.hurt);
    }
}
