// Ranged launchers: aim and launch speed by distance, volleys and salvos, the pool, projectile,
// muzzle effect and visible ammunition of each of the thirteen kinds, the start point of each
// level, and the attack dispatcher firing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/TweenManager.h"
#include "weapons/RangedKit.h"
#include "weapons/WeaponRanged.h"

using namespace rf;
using namespace rf::test;

namespace {

using Kind = RangedWeaponType;

Vector3 Nose(float pitch, float yaw) { return Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward(); }

// A launcher at (0, 1, 0) facing +x, held by the scene's blue owner. Its start points, reload
// ammunition and muzzle are children half a metre ahead (world (0.5, 1, 0)), the level-2 start
// point a metre ahead.
struct Launcher {
    WeaponRanged* w = nullptr;
    Transform* root = nullptr;
    Transform* start1 = nullptr;
    Transform* start2 = nullptr;
    Transform* ammo = nullptr;
    Transform* muzzle = nullptr;
    std::vector<Transform*> pieces;

    Launcher(RangedScene& s, Kind kind, float rootScale = 1.0f) {
        World& world = s.f.world;
        GameObject& go = world.CreateObject("Launcher");
        root = &go.transform();
        root->SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 90, 0));
        root->SetLocalScale({rootScale, rootScale, rootScale});
        auto child = [&](const char* name, float ahead) {
            Transform& t = world.CreateObject(name, root).transform();
            t.SetLocalPosition({0, 0, ahead / rootScale});
            return &t;
        };
        start1 = child("Start1", 0.5f);
        start2 = child("Start2", 1.0f);
        ammo = child("Ammo", 0.5f);
        muzzle = child("Muzzle", 0.7f);
        w = &go.AddComponent<WeaponRanged>();
        w->rangedWeaponType = kind;
        w->shouldChangeSpeed = true;
        w->shouldRotate = true;
        w->projectileStartTransform_Level1 = start1;
        w->projectileStartTransform_Level2 = start2;
        w->reloadTransform = ammo;
        w->particleTransform = muzzle;
        if (kind == Kind::HWACHA) {
            w->hasMultiStartTransforms = true;
            for (const char* name : {"Piece0", "Piece1"}) {
                pieces.push_back(child(name, 0.5f));
                w->multiProjectileStartTransforms.push_back(pieces.back());
            }
        }
    }
    // What the dispatcher does before a battle, for a blue (or red) owner.
    void Init(RangedScene& s, bool blue = true, int32_t level = 1) {
        w->InitStats(30.0f, 5.0f, level, 4);
        w->InitBot(&s.owner->unitObject->transform(), blue);
    }
    static bool Shown(const Transform* t) { return t->gameObject().activeSelf(); }
};

// The copies of a pool's level-1 list that are shown, in list order.
std::vector<GameObject*> Shown(const BasicPoolManager& pool) {
    std::vector<GameObject*> out;
    for (const auto& d : pool.list_level1)
        if (d.sceneObject->activeSelf()) out.push_back(d.sceneObject.Get());
    return out;
}

}  // namespace

// The launch is level (or tilted by distance when shouldRotate) toward the bearing of the target,
// whatever its height; the speed grows with the distance from the weapon when shouldChangeSpeed.
// Defaults: 20 m and nearer 20 m/s and -10°, 30 m and farther 40 m/s and -25°.
TEST(WeaponRanged, LaunchSpeedAndPitchFollowTheDistanceToTheTarget) {
    struct Case {
        const char* name;
        float d, height;  // distance from the weapon, height of the target above it
        bool changeSpeed, rotate, follow;
        float speed, pitch;
    };
    const Case cases[] = {
        {"near", 10, 0, true, true, false, 20, -10},
        {"at minDist", 20, 0, true, true, false, 20, -10},
        {"half way", 25, 0, true, true, false, 30, -17.5f},
        {"at maxDist", 30, 0, true, true, false, 40, -25},
        {"far", 45, 0, true, true, false, 40, -25},
        {"fixed speed", 25, 0, false, true, false, 40, -17.5f},
        {"on a hill, level launch", 25, 8, true, false, false, 30, 0},
        {"in a pit, tilted by distance", 25, -7, true, true, false, 30, -17.5f},
        {"no speed nor pitch rule", 25, 3, false, false, false, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedScene s;
        ScenePools pools(s.f);
        Launcher l(s, Kind::BOW);
        l.w->shouldChangeSpeed = c.changeSpeed;
        l.w->shouldRotate = c.rotate;
        l.Init(s);
        const float ahead = std::sqrt(c.d * c.d - c.height * c.height);
        l.w->Attack({ahead, 1 + c.height, 0});
        EXPECT_FLOAT_EQ(l.w->speed, c.speed);
        Arrow* arrow = l.w->arrow.Get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(arrow->stoped);
        EXPECT_FLOAT_EQ(arrow->speed, c.speed);
        EXPECT_FLOAT_EQ(arrow->damage, 30.0f);
        ExpectNear(arrow->transform().position(), l.start1->position());
        ExpectNear(arrow->transform().forward(), Nose(c.pitch, 90));
    }

    // Following the weapon: the start point's own rotation, the speed still by distance.
    RangedScene s;
    ScenePools pools(s.f);
    Launcher l(s, Kind::BOW);
    l.w->shouldFollowWeaponRotation = true;
    l.start1->SetLocalRotation(Quaternion::Euler(-5, 30, 0));
    l.Init(s);
    l.w->Attack({0, 26, 0});  // 25 m straight above
    EXPECT_FLOAT_EQ(l.w->arrow->speed, 30.0f);
    ExpectNear(l.w->arrow->transform().forward(), l.start1->forward());
}

// A volley launches one projectile per entry in the same frame, turned about the vertical; a
// straight attack launches exactly one, maxDist straight ahead of the start point, ignoring the
// volley and the salvo.
TEST(WeaponRanged, VolleysFanOutAndAStraightAttackLaunchesOne) {
    RangedScene s;
    ScenePools pools(s.f);
    Launcher l(s, Kind::BOW);
    l.w->shouldRotate = false;
    l.w->mutlipleAttacks_RotY = {-10, 0, 10};
    l.Init(s);
    BasicPoolManager& bows = *pools.Pool("PoolManager_ArrowBow");
    l.w->Attack({25, 1, 0});
    std::vector<GameObject*> volley = Shown(bows);
    ASSERT_EQ(volley.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectNear(volley[i]->transform().forward(), Nose(0, 80.0f + 10.0f * i));
    EXPECT_EQ(l.w->projectilesLaunched, 3);

    l.start1->SetLocalRotation(Quaternion::Euler(0, -20, 0));  // the start point looks 20° aside
    l.w->hasMultiStartTransforms = true;
    l.w->multiProjectileStartTransforms = {l.start1};
    l.w->StraightAttack();
    EXPECT_EQ(l.w->projectilesLaunched, 4);
    ExpectNear(l.w->target, l.start1->position() + l.start1->forward() * 30.0f);
    ExpectNear(l.w->arrow->transform().forward(), l.start1->forward());
    EXPECT_FLOAT_EQ(l.w->speed, 40.0f);  // 30 m from the start point is farther than that from the weapon
}

// A salvo of five pieces, 0.125 s apart: a volley leaves at once and then every 0.125 s, each
// hiding one more piece, all from the first piece; the routine ends after the wait that follows
// the last shot. Reload shows the rocket cart's pieces again.
TEST(WeaponRanged, ASalvoFiresOneVolleyPerPieceAtItsInterval) {
    const float dt = 1.0f / 64.0f;  // exact in binary, like the interval
    RangedScene s;
    ScenePools pools(s.f);
    s.f.world.clock().SetFixedDeltaTime(dt);
    Launcher l(s, Kind::BOW);
    l.w->hasMultiStartTransforms = true;
    l.w->timeBetweenShoot = 0.125f;
    l.w->mutlipleAttacks_RotY = {-5, 5};
    l.w->multiProjectileStartTransforms.clear();
    for (int i = 0; i < 5; ++i) {
        Transform& piece = s.f.world.CreateObject("Piece" + std::to_string(i), l.root).transform();
        piece.SetLocalPosition({0.1f * i, 0, 0.5f});
        l.w->multiProjectileStartTransforms.push_back(&piece);
    }
    l.Init(s);
    EXPECT_EQ(l.w->startPos.Get(), l.w->multiProjectileStartTransforms[0].Get());
    const Vector3 from = l.w->multiProjectileStartTransforms[0]->position();

    const float start = s.now();
    l.w->Attack({25, 1, 0});
    std::vector<float> shots{0.0f};
    std::vector<int> hiddenAtShot{1};
    int launched = l.w->projectilesLaunched;
    EXPECT_EQ(launched, 2);
    bool endedAfterLastWait = false;
    while (s.now() < start + 1.0f) {
        s.Step(1, dt);
        if (l.w->projectilesLaunched != launched) {
            EXPECT_EQ(l.w->projectilesLaunched, launched + 2);
            launched = l.w->projectilesLaunched;
            shots.push_back(s.now() - start);
            int hidden = 0;
            for (const auto& p : l.w->multiProjectileStartTransforms) hidden += p->gameObject().activeSelf() ? 0 : 1;
            hiddenAtShot.push_back(hidden);
            ExpectNear(l.w->arrow->transform().position(), from);  // every shot from the first piece
        }
        if (s.now() - start == 0.625f) endedAfterLastWait = !l.w->IsRoutineRunning("MutliProjectileAttack_CR");
        if (s.now() - start == 0.5f + dt) {
            EXPECT_TRUE(l.w->IsRoutineRunning("MutliProjectileAttack_CR"));
        }
    }
    EXPECT_EQ(shots, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_EQ(hiddenAtShot, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(launched, 10);
    EXPECT_TRUE(endedAfterLastWait);
}

// Per kind: the pool (by side where there are two), the projectile launched from it, the muzzle
// effect, the size given to the projectile, and the visible ammunition around a shot: a weapon
// starts unloaded (a javelin thrower holds its javelin), every shot hides the ammunition, and
// Reload shows it again for the kinds that reload. Switching the weapon off and on hides it again
// (but the javelin). A rocket cart launches nothing: its effect plays once and its salvo pieces
// come back on reload.
TEST(WeaponRanged, EachKindTakesItsPoolPlaysItsEffectAndReloadsItsAmmunition) {
    enum class Muzzle { None, Pistol, Cannon, MachineGun, Hwacha };
    enum class Size { Template, StartWorld, StartLocal };
    struct Case {
        Kind kind;
        bool blue;
        const char* pool;  // empty: none
        Muzzle muzzle;
        Size size;
        bool ammoAtStart, ammoAfterReload;
    };
    const Case cases[] = {
        {Kind::BOW, true, "PoolManager_ArrowBow", Muzzle::None, Size::Template, false, true},
        {Kind::CANNON, true, "PoolManager_BulletCannon", Muzzle::Cannon, Size::Template, false, false},
        {Kind::CATAPULT, true, "PoolManager_BulletCatapult", Muzzle::None, Size::StartWorld, false, true},
        {Kind::GUN, true, "PoolManager_BulletPistol", Muzzle::Pistol, Size::Template, false, false},
        {Kind::SENTINEL, true, "PoolManager_ArrowSentinelBlue", Muzzle::None, Size::Template, false, true},
        {Kind::SENTINEL, false, "PoolManager_ArrowSentinelRed", Muzzle::None, Size::Template, false, true},
        {Kind::CROSSBOW, true, "PoolManager_ArrowCrossbow", Muzzle::None, Size::Template, false, true},
        {Kind::BALLISTA, true, "PoolManager_SpearBallistaBlue", Muzzle::None, Size::Template, false, true},
        {Kind::BALLISTA, false, "PoolManager_SpearBallistaRed", Muzzle::None, Size::Template, false, true},
        {Kind::SHURIKEN, true, "PoolManager_Shuriken", Muzzle::None, Size::Template, false, false},
        {Kind::MACHINE_GUN, true, "PoolManager_BulletPistol", Muzzle::MachineGun, Size::Template, false, false},
        {Kind::FIRE_BALL, true, "PoolManager_FireballBlue", Muzzle::None, Size::Template, false, false},
        {Kind::FIRE_BALL, false, "PoolManager_FireballRed", Muzzle::None, Size::Template, false, false},
        {Kind::HWACHA, true, "", Muzzle::Hwacha, Size::Template, false, false},
        {Kind::ORGAN_GUN, true, "PoolManager_BulletCannon", Muzzle::Cannon, Size::StartLocal, false, false},
        {Kind::JAVELLIN, true, "PoolManager_Javellin", Muzzle::None, Size::Template, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.blue ? " blue" : " red"));
        RangedScene s(true);
        ScenePools pools(s.f);
        Launcher l(s, c.kind, 3.0f);
        l.start1->SetLocalScale({0.5f, 0.5f, 0.5f});  // 1.5 in the world
        l.root->gameObject().SetActive(false);
        l.root->gameObject().SetActive(true);
        EXPECT_FALSE(Launcher::Shown(l.start1));
        EXPECT_EQ(Launcher::Shown(l.ammo), c.kind == Kind::JAVELLIN);
        l.Init(s, c.blue);
        EXPECT_EQ(Launcher::Shown(l.ammo), c.ammoAtStart);
        EXPECT_EQ(Launcher::Shown(l.start1), c.kind != Kind::HWACHA);

        l.w->Attack({25, 1, 0});
        s.Step(10);  // the rest of a salvo
        EXPECT_EQ(pools.InUse(), c.pool[0] ? std::vector<std::string>{c.pool} : std::vector<std::string>{});
        EXPECT_EQ(l.w->projectilesLaunched, c.pool[0] ? 1 : 0);
        if (c.pool[0]) {
            const Projectile p = ScenePools::KindOf(c.pool);
            EXPECT_EQ(l.w->arrow.Get() != nullptr, p == Projectile::Arrow);
            EXPECT_EQ(l.w->bullet.Get() != nullptr, p == Projectile::Bullet);
            EXPECT_EQ(l.w->bulletCannon.Get() != nullptr, p == Projectile::Cannon);
            EXPECT_EQ(l.w->arrow_bomb.Get() != nullptr, p == Projectile::FireBall);
            Component* launched = l.w->arrow.Get() ? static_cast<Component*>(l.w->arrow.Get())
                                  : l.w->bullet.Get() ? static_cast<Component*>(l.w->bullet.Get())
                                  : l.w->bulletCannon.Get() ? static_cast<Component*>(l.w->bulletCannon.Get())
                                                            : static_cast<Component*>(l.w->arrow_bomb.Get());
            ASSERT_NE(launched, nullptr);
            EXPECT_EQ(launched->gameObject().layer(), LayerMask::NameToLayer(c.blue ? "Weapon2" : "Weapon"));
            const float size = c.size == Size::StartWorld ? 1.5f : c.size == Size::StartLocal ? 0.5f : 1.0f;
            EXPECT_NEAR(launched->transform().lossyScale().x, size, 1e-5f);
        }
        // Exactly the kind's muzzle effect played, where the muzzle is.
        struct Effects {
            Muzzle muzzle;
            const std::vector<ParticlesValues>* list;
        };
        for (const Effects& e : {Effects{Muzzle::Pistol, &s.particles->RifleParticlesValues},
                                 Effects{Muzzle::Cannon, &s.particles->CannonParticleValues},
                                 Effects{Muzzle::MachineGun, &s.particles->MachineGunParticlesValues},
                                 Effects{Muzzle::Hwacha, &s.particles->HwachaParticlesValues}}) {
            uint32_t plays = 0;
            for (const ParticlesValues& v : *e.list) plays += v.thisParticle->playCount();
            EXPECT_EQ(plays, e.muzzle == c.muzzle ? 1u : 0u) << static_cast<int>(e.muzzle);
            if (e.muzzle == c.muzzle) ExpectNear((*e.list)[0].thisTransform->position(), l.muzzle->position());
        }
        EXPECT_FALSE(Launcher::Shown(l.ammo));
        EXPECT_EQ(Launcher::Shown(l.start1), c.kind != Kind::CATAPULT && c.kind != Kind::HWACHA);
        for (Transform* piece : l.pieces) EXPECT_FALSE(Launcher::Shown(piece));

        l.w->Reload();
        EXPECT_EQ(Launcher::Shown(l.ammo), c.ammoAfterReload);
        for (Transform* piece : l.pieces) EXPECT_TRUE(Launcher::Shown(piece));
        l.root->gameObject().SetActive(false);
        l.root->gameObject().SetActive(true);
        EXPECT_EQ(Launcher::Shown(l.ammo), c.kind == Kind::JAVELLIN);
    }
}

// The level picks the start point (the level-1 one when the level has none) and the look of the
// projectile, which the pool clamps to the looks it has.
TEST(WeaponRanged, TheLevelPicksTheStartPointAndTheProjectilesLook) {
    struct Case {
        int32_t level;
        bool usesStart2;
        int poolLevel;
    };
    for (const Case& c : {Case{1, false, 1}, Case{2, true, 2}, Case{3, false, 3}, Case{0, false, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RangedScene s;
        GameObject& poolObject = s.f.world.CreateObject("ArrowPool");
        poolObject.SetActive(false);
        auto& pool = poolObject.AddComponent<BasicPoolManager>();
        Ref<GameObject>* items[] = {&pool.item_level1, &pool.item_level2, &pool.item_level3};
        for (int i = 0; i < 3; ++i) {
            GameObject& item = s.f.world.CreateTemplate("Arrow" + std::to_string(i + 1));
            AddProjectileParts(item, Projectile::Arrow);
            *items[i] = &item;
        }
        poolObject.SetActive(true);
        Launcher l(s, Kind::BOW);
        l.w->poolManager_ArrowBow = &pool;
        l.Init(s, true, c.level);
        EXPECT_EQ(l.w->startPos.Get(), c.usesStart2 ? l.start2 : l.start1);
        EXPECT_EQ(Launcher::Shown(l.start2), c.usesStart2);
        EXPECT_EQ(Launcher::Shown(l.start1), !c.usesStart2);

        l.w->Attack({25, 1, 0});
        const std::deque<BasicPoolManager::PoolData>* lists[] = {&pool.list_level1, &pool.list_level2, &pool.list_level3};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lists[i]->size(), i + 1 == c.poolLevel ? 1u : 0u) << "pool level " << i + 1;
        ExpectNear(l.w->arrow->transform().position(), (c.usesStart2 ? l.start2 : l.start1)->position());
    }
}

// Without its own muzzle or reload point a weapon uses its start point for both: a bow shows its
// nocked arrow only after the first reload, and a gun flashes at its start point. Once chosen they
// stay, also when a later battle picks another start point.
TEST(WeaponRanged, UnsetMuzzleAndReloadPointsBecomeTheStartPoint) {
    RangedScene s(true);
    ScenePools pools(s.f);
    for (Kind kind : {Kind::BOW, Kind::GUN}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Launcher l(s, kind);
        l.w->reloadTransform = nullptr;
        l.w->particleTransform = nullptr;
        l.Init(s);
        EXPECT_EQ(l.w->reloadTransform.Get(), l.start1);
        EXPECT_EQ(l.w->particleTransform.Get(), l.start1);
        EXPECT_FALSE(Launcher::Shown(l.start1));  // shown as the start point, hidden as the ammunition
        l.w->Reload();
        EXPECT_EQ(Launcher::Shown(l.start1), kind == Kind::BOW);
        l.w->Attack({25, 1, 0});
        EXPECT_FALSE(Launcher::Shown(l.start1));
        l.Init(s, true, 2);
        EXPECT_EQ(l.w->startPos.Get(), l.start2);
        EXPECT_EQ(l.w->reloadTransform.Get(), l.start1);
    }
    const ParticlesValues& flash = s.particles->RifleParticlesValues[0];
    EXPECT_EQ(flash.thisParticle->playCount(), 1u);
    ExpectNear(flash.thisTransform->position(), {0.5f, 1, 0});
}

// The dispatcher hands its ranged weapons the unit's stats (level = stat level + 1), side and
// layer before the battle; a shot aims at the target's position, or straight ahead when the
// target has died; the camera shakes for each shot unless the weapon is muted; Reload1 reloads.
TEST(WeaponRanged, TheDispatcherFiresAtTheTargetOrStraightAheadAndShakesUnlessMuted) {
    RangedScene s;
    ScenePools pools(s.f);
    GameObject& rig = s.f.world.CreateObject("CameraRig");
    GameObject& cam = s.f.world.CreateObject("Camera", &rig.transform());
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    s.f.gc->cameraShake = &rig.transform();
    TweenManager& tweens = s.f.world.system<TweenManager>();

    WeaponRanged* bow = nullptr;
    Transform* ammo = nullptr;
    UnitOptions o;
    o.beforeHub = [&](GameObject& unit) {
        GameObject& w = s.f.world.CreateObject("Bow", &unit.transform());
        w.transform().SetLocalPosition({0, 1, 0});
        Transform& start = s.f.world.CreateObject("Start", &w.transform()).transform();
        start.SetLocalPosition({0, 0, 0.5f});
        ammo = &s.f.world.CreateObject("Ammo", &w.transform()).transform();
        bow = &w.AddComponent<WeaponRanged>();
        bow->projectileStartTransform_Level1 = &start;
        bow->reloadTransform = ammo;
        BotAttack& attack = *unit.GetComponent<BotAttack>();
        attack.weaponRanged = bow;
        attack.shakeCamera = true;
        attack.penetration = 3;
        attack.force = 7.0f;
    };
    BotInfo& archer = s.f.AddUnit("Archer", true, {-10, 0, 0}, o);
    archer.unitObject->DestroyComponent(*archer.unitObject->GetComponent<HumanMovement>());
    archer.unitObject->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    BotInfo& target = s.Unit("Target", false, {15, 0, 3});
    s.Begin();
    BotAttack& attack = *archer.referencesManager->botAttack;

    EXPECT_EQ(bow->gameObject().layer(), LayerMask::NameToLayer("Weapon2"));
    EXPECT_FLOAT_EQ(bow->damage, attack.damage);
    EXPECT_FLOAT_EQ(bow->force, 7.0f);
    EXPECT_EQ(bow->level, archer.referencesManager->level + 1);
    EXPECT_EQ(bow->penetration, 3);
    EXPECT_EQ(bow->parent.Get(), &archer.unitObject->transform());
    EXPECT_TRUE(bow->isPlayer);
    EXPECT_TRUE(archer.referencesManager->IsRanged());

    ASSERT_EQ(BattleFixture::Move(archer).targetEnemy.Get(), &BattleFixture::Move(target));
    attack.Attack_Ranged1();
    EXPECT_EQ(attack.enemyTarget.Get(), &BattleFixture::Move(target));
    ExpectNear(bow->target, target.unitObject->transform().position());
    EXPECT_TRUE(tweens.IsTweening(&rig.transform()));
    EXPECT_FALSE(Launcher::Shown(ammo));
    attack.Reload1();
    EXPECT_TRUE(Launcher::Shown(ammo));

    tweens.Kill(&rig.transform());
    bow->muteAudioAndShake = true;
    BattleFixture::Move(target).isDead = true;  // died a moment before the release
    attack.Attack_Ranged();
    const Transform& start = *bow->startPos;
    ExpectNear(bow->target, start.position() + start.forward() * 30.0f);
    EXPECT_FALSE(tweens.IsTweening(&rig.transform()));
    EXPECT_EQ(bow->projectilesLaunched, 2);
}
