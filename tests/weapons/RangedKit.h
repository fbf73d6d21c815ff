#pragma once
// A battle scene for projectile tests: the battle fixture's controller and units (tagged "Player"
// like a unit's body volume, standing where they are put), projectiles built by code like the
// battle scene's pool templates, scenery tagged "Ground" or "Barrier", and the thirteen projectile
// pools, each with a level-1 template of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/Arrow.h"
#include "weapons/Arrow_Bomb.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/Bullet.h"
#include "weapons/Bullet_Cannon.h"
#include "weapons/EffectsKit.h"

namespace rf::test {

inline constexpr float kStep = 0.02f;  // the world's physics step: one per frame of this length

inline void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Degrees the direction points below the horizontal (negative: above).
inline float PitchDown(Vector3 forward) { return std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) * 57.29578f; }

// Which kind of projectile a template or object carries.
enum class Projectile { Arrow, Bullet, Cannon, FireBall };

// Adds the components of a projectile of `kind` to `go`: a kinematic body (a dynamic one for
// cannon balls) and its volume, a trigger box (a solid sphere for cannon balls).
inline void AddProjectileParts(GameObject& go, Projectile kind) {
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    if (kind == Projectile::Cannon) {
        go.AddComponent<SphereCollider>().SetRadius(0.25f);
        go.AddComponent<Bullet_Cannon>();
        return;
    }
    rb.SetIsKinematic(true);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetSize({0.2f, 0.2f, 1.0f});
    box.SetIsTrigger(true);
    switch (kind) {
        case Projectile::Arrow: go.AddComponent<Arrow>(); break;
        case Projectile::Bullet: go.AddComponent<Bullet>(); break;
        case Projectile::FireBall: go.AddComponent<Arrow_Bomb>(); break;
        case Projectile::Cannon: break;
    }
}

struct RangedScene {
    BattleFixture f;
    Particles_Manager* particles = nullptr;  // with `effects`: two effects of every kind
    AudioBattleManager* sounds = nullptr;    // with `effects`: one voice of every kind, 2 s clips
    BotInfo* owner = nullptr;                // blue shooter at (-3, 0, 0)

    explicit RangedScene(bool effects = false) {
        if (effects) {
            particles = &AddParticlesManager(f.world, 2);
            sounds = &AddSoundLimiter(f.world, 1, 2.0f);
        }
        owner = &Unit("Owner", true, {-3, 0, 0});
    }

    // A unit that stands where it is put: without a ground movement it neither walks nor turns.
    BotInfo& Unit(const std::string& name, bool blue, Vector3 at) {
        BotInfo& u = f.AddUnit(name, blue, at);
        u.unitObject->SetTag("Player");
        u.unitObject->DestroyComponent(*u.unitObject->GetComponent<HumanMovement>());
        return u;
    }
    // A box of scenery (no body) with that tag, centred at `at`.
    GameObject& Scenery(const std::string& tag, Vector3 at, Vector3 size) {
        GameObject& go = f.world.CreateObject(tag);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    // A projectile object placed at `at` with its nose at Euler angles `euler`.
    template <class T>
    T& Make(Projectile kind, Vector3 at, Vector3 euler) {
        GameObject& go = f.world.CreateObject("Projectile");
        go.transform().SetPositionAndRotation(at, Quaternion::Euler(euler));
        AddProjectileParts(go, kind);
        return *go.GetComponent<T>();
    }
    // Sets up and launches a projectile the way a launcher does (from the blue owner).
    template <class T>
    T& Launch(T& p, float speed, float damage = 30.0f) {
        p.InitStats(damage, speed, 5.0f);
        p.InitBot(&owner->unitObject->transform(), true);
        p.Begin();
        return p;
    }
    void Begin() {
        f.Start();
        Step();
    }
    void Step(int n = 1, float dt = kStep) {
        for (int i = 0; i < n; ++i) f.world.StepFrame(dt);
    }
    float now() { return f.world.clock().time(); }
    static float Health(BotInfo& u) { return BattleFixture::Move(u).m_health; }
    // Names of the given units that lost health.
    static std::vector<std::string> Hurt(const std::vector<BotInfo*>& units) {
        std::vector<std::string> out;
        for (BotInfo* u : units)
            if (Health(*u) < 100.0f) out.push_back(u->unitObject->name());
        return out;
    }
};

// The thirteen projectile pools of a battle scene (the fixture's three and ten more), each with a
// level-1 template of its kind, switched off like the scene's templates.
struct ScenePools {
    std::vector<BasicPoolManager*> pools;  // in the order of BasicPoolManager::kTags

    explicit ScenePools(BattleFixture& f) {
        for (std::string_view tag : BasicPoolManager::kTags) {
            GameObject* go = f.world.FindWithTag(tag);
            if (go == nullptr) {
                go = &f.world.CreateObject(std::string(tag));
                go->SetTag(std::string(tag));
                go->AddComponent<BasicPoolManager>();
            }
            auto* pool = go->GetComponent<BasicPoolManager>();
            GameObject& item = f.world.CreateTemplate(std::string(tag) + "_Item");
            AddProjectileParts(item, KindOf(tag));
            pool->item_level1 = &item;
            pools.push_back(pool);
        }
    }
    static Projectile KindOf(std::string_view tag) {
        if (tag.find("Arrow") != std::string_view::npos || tag.find("Shuriken") != std::string_view::npos)
            return Projectile::Arrow;
        if (tag == "PoolManager_BulletPistol") return Projectile::Bullet;
        if (tag.find("Fireball") != std::string_view::npos) return Projectile::FireBall;
        return Projectile::Cannon;
    }
    BasicPoolManager* Pool(std::string_view tag) const {
        for (BasicPoolManager* p : pools)
            if (p->gameObject().CompareTag(tag)) return p;
        return nullptr;
    }
    // Tags of the pools with a copy shown now.
    std::vector<std::string> InUse() const {
        std::vector<std::string> out;
        for (BasicPoolManager* p : pools)
            for (const auto* list : {&p->list_level1, &p->list_level2, &p->list_level3})
                for (const BasicPoolManager::PoolData& d : *list)
                    if (d.sceneObject->activeSelf()) out.push_back(p->gameObject().tag());
        return out;
    }
};

}  // namespace rf::test
