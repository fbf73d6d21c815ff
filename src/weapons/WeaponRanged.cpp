/*
 * Turns an attack order into launched projectiles. InitStats chooses the start point and InitBot
 * stores the shooter and side, and both must have run before Attack, which fires at once or starts
 * the salvo routine. Each shot passes through ThroughProjectile, which works out rotation and
 * speed, PoolProjectile, which takes a copy from the pool, and LaunchTaken, which hands over the
 * stats and starts the flight. These steps pass their results through members such as tempRot,
 * speed and the four projectile references, not through arguments, so their order matters.
 */
#include "weapons/WeaponRanged.h"

#include <cmath>
#include <string_view>

#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "units/AllReferencesManager.h"
#include "weapons/Arrow.h"
#include "weapons/Arrow_Bomb.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/Bullet.h"
#include "weapons/Bullet_Cannon.h"
#include "weapons/Particles_Manager.h"
#include "weapons/WeaponSideEffects.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {

// std::atan2 gives radians, while the volley turns and the pitch limits are in degrees.
constexpr float kRadToDeg = 57.29577951308232f;

// An empty reference is skipped, so callers can pass optional points without testing them first.
void SetShown(const Ref<Transform>& t, bool shown) {
    if (Transform* tr = t.Get()) tr->gameObject().SetActive(shown);
}

// Fills an empty pool reference from the scene object with that tag.
void FindPool(Ref<BasicPoolManager>& pool, World& world, std::string_view tag) {
    // A pool already held is not searched for again, which makes FindPools cheap to repeat. If no
    // object carries the tag, the reference stays empty and a later call can try again.
    if (pool) return;
    if (GameObject* go = world.FindWithTag(tag)) pool = go->GetComponent<BasicPoolManager>();
}

}  // namespace

void WeaponRanged::Awake() {
    FindPools();
    weaponSideEffects = gameObject().GetComponent<WeaponSideEffects>();
}

void WeaponRanged::FindPools() {
    // Only the pools of the weapon's own kind (both sides' where there are two): a search runs
    // over every scene object, and a scene holds thousands of unit copies.
    World& w = world();
    switch (rangedWeaponType) {
        case RangedWeaponType::BOW: FindPool(poolManager_ArrowBow, w, "PoolManager_ArrowBow"); break;
        case RangedWeaponType::CANNON:
        case RangedWeaponType::ORGAN_GUN: FindPool(poolManager_BulletCannon, w, "PoolManager_BulletCannon"); break;
        case RangedWeaponType::CATAPULT: FindPool(poolManager_BulletCatapult, w, "PoolManager_BulletCatapult"); break;
        case RangedWeaponType::GUN:
        // Both gun kinds share one pool, here and in PoolForKind.
        case RangedWeaponType::MACHINE_GUN: FindPool(poolManager_Bullet, w, "PoolManager_BulletPistol"); break;
        case RangedWeaponType::SENTINEL:
            FindPool(poolManager_ArrowSentinelBlue, w, "PoolManager_ArrowSentinelBlue");
            FindPool(poolManager_ArrowSentinelRed, w, "PoolManager_ArrowSentinelRed");
            break;
        case RangedWeaponType::CROSSBOW: FindPool(poolManager_ArrowCrossbow, w, "PoolManager_ArrowCrossbow"); break;
        case RangedWeaponType::BALLISTA:
            FindPool(poolManager_SpearBallistaRed, w, "PoolManager_SpearBallistaRed");
            FindPool(poolManager_SpearBallistaBlue, w, "PoolManager_SpearBallistaBlue");
            break;
        case RangedWeaponType::SHURIKEN: FindPool(poolManager_Shuriken, w, "PoolManager_Shuriken"); break;
        case RangedWeaponType::FIRE_BALL:
            FindPool(poolManager_FireballBlue, w, "PoolManager_FireballBlue");
            FindPool(poolManager_FireballRed, w, "PoolManager_FireballRed");
            break;
        // The tag and the member are spelt differently; the tag has to match the scene object's.
        case RangedWeaponType::JAVELLIN: FindPool(poolManager_Jevallin, w, "PoolManager_Javellin"); break;
        case RangedWeaponType::HWACHA: break;
    }
}

// Hides all three level points whichever is in use; InitStartPos is what shows the chosen one.
void WeaponRanged::OnEnable() {
    SetShown(projectileStartTransform_Level1, false);
    SetShown(projectileStartTransform_Level2, false);
    SetShown(projectileStartTransform_Level3, false);
    if (rangedWeaponType != RangedWeaponType::JAVELLIN) SetShown(reloadTransform, false);
}

void WeaponRanged::InitBot(Transform* parentTransform, bool isPlayerSide) {
    parent = parentTransform;
    // The side is stored before the pool check below because PoolForKind picks the blue or the red
    // pool by it.
    isPlayer = isPlayerSide;
    // A unit woken before the battle scene's pools existed finds them now.
    if (rangedWeaponType != RangedWeaponType::HWACHA && PoolForKind() == nullptr) FindPools();
}

void WeaponRanged::InitStats(float damageValue, float forceValue, int32_t levelValue) {
    damage = damageValue;
    force = forceValue;
    level = levelValue;
    InitStartPos();
}

void WeaponRanged::InitStats(float damageValue, float forceValue, int32_t levelValue, int32_t penetrationValue) {
    // Only an Arrow_Bomb is given this value, in LaunchTaken; for other projectiles it has no
    // effect.
    penetration = penetrationValue;
    InitStats(damageValue, forceValue, levelValue);
}

// A level without its own start point falls back to the level 1 point, not to the next lower one:
// level 3 with only points 1 and 2 set uses point 1. Levels outside 1 to 3 end there too.
void WeaponRanged::InitStartPos() {
    if (hasMultiStartTransforms) {
        // The salvo pieces are the ammunition; none is shown or hidden here.
        startPos = multiProjectileStartTransforms.empty() ? Ref<Transform>() : multiProjectileStartTransforms.front();
    } else if (level == 2 && projectileStartTransform_Level2) {
        startPos = projectileStartTransform_Level2;
        SetShown(projectileStartTransform_Level2, true);
        SetShown(projectileStartTransform_Level1, false);
        SetShown(projectileStartTransform_Level3, false);
    } else if (level == 3 && projectileStartTransform_Level3) {
        startPos = projectileStartTransform_Level3;
        SetShown(projectileStartTransform_Level3, true);
        SetShown(projectileStartTransform_Level1, false);
        SetShown(projectileStartTransform_Level2, false);
    } else {
        startPos = projectileStartTransform_Level1;
        SetShown(projectileStartTransform_Level1, true);
        SetShown(projectileStartTransform_Level2, false);
        SetShown(projectileStartTransform_Level3, false);
    }
    // Kept once set, also when a later battle picks another start point.
    if (!particleTransform) particleTransform = startPos;
    // Without a reload point of its own, the weapon uses the start point as its ammunition. The
    // line below then hides the point that was just shown, except for a javelin.
    if (!reloadTransform) reloadTransform = startPos;
    // The weapon starts unloaded (the first Reload shows the ammunition); a javelin thrower holds
    // its javelin from the start.
    if (rangedWeaponType != RangedWeaponType::JAVELLIN) SetShown(reloadTransform, false);
}

void WeaponRanged::Attack(Vector3 targetPosition) {
    // Every shot reads this member when it is fired, so overwriting it while a salvo runs turns
    // the remaining shots towards the new position.
    target = targetPosition;
    if (!hasMultiStartTransforms) {
        AttackLogic();
        return;
    }
    // Played once for the whole salvo; PoolProjectile plays no effect per shot for this kind.
    if (rangedWeaponType == RangedWeaponType::HWACHA) {
        Particles_Manager* particles = world().system<SharedManagers>().particlesManager.Get();
        if (particles != nullptr && particleTransform) particles->PlayHwachaParticle(particleTransform->position());
    }
    StartRoutine("MutliProjectileAttack_CR", MutliProjectileAttack_CR());
}

// Builds a target ahead of the start point, then skips AttackLogic, so volley turns do not apply.
// From (0, 2, 0) facing along +z with maxDist 30, the target is (0, 2, 30) and the yaw is 0.
void WeaponRanged::StraightAttack() {
    const Transform* s = startPos.Get();
    if (s == nullptr) return;
    target = s->position() + s->forward() * maxDist;
    ThroughProjectile(0.0f);
}

void WeaponRanged::Reload() {
    switch (rangedWeaponType) {
        case RangedWeaponType::BOW:
        case RangedWeaponType::CATAPULT:
        case RangedWeaponType::SENTINEL:
        case RangedWeaponType::CROSSBOW:
        case RangedWeaponType::BALLISTA:
        case RangedWeaponType::JAVELLIN: SetShown(reloadTransform, true); break;
        case RangedWeaponType::HWACHA:
            // The salvo hides these pieces one by one; here they all return together.
            for (const Ref<Transform>& piece : multiProjectileStartTransforms) SetShown(piece, true);
            break;
        default: break;
    }
}

// A filled list replaces the straight shot instead of adding to it: {-10, 10} launches two
// projectiles and none down the middle, which would need an entry of 0. All are launched within
// the same call.
void WeaponRanged::AttackLogic() {
    if (mutlipleAttacks_RotY.empty()) {
        ThroughProjectile(0.0f);
        return;
    }
    for (float yAngle : mutlipleAttacks_RotY) ThroughProjectile(yAngle);
}

Routine WeaponRanged::MutliProjectileAttack_CR() {
    const float wait = timeBetweenShoot;
    const std::size_t n = multiProjectileStartTransforms.size();
    for (std::size_t i = 0; i < n; ++i) {
        SetShown(multiProjectileStartTransforms[i], false);
        AttackLogic();
        co_await WaitSeconds{wait};
    }
}

void WeaponRanged::ThroughProjectile(float yAngle) {
    // Started before the start point is checked and before a pool is asked, so the side effects
    // play even when no projectile results.
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->DoSideEffects_OnStart();
    const Transform* s = startPos.Get();
    if (s == nullptr) return;
    // Distance factor; equal distances (refused in templates) give a step at maxDist, never NaN.
    auto distanceFactor = [this] {
        // Distance is measured from the weapon's own transform and includes height, while the
        // bearing below is taken from the start point. With minDist 20 and maxDist 30, a target 25
        // away gives t = 0.5, so speeds 20 to 40 give 30 and pitches -10 to -25 give -17.5. At 35
        // away t is 1.5; nothing here limits it.
        const float d = Vector3::Distance(transform().position(), target);
        t = maxDist != minDist ? (d - minDist) / (maxDist - minDist) : (d >= maxDist ? 1.0f : 0.0f);
    };
    if (shouldFollowWeaponRotation) {
        if (shouldChangeSpeed) {
            distanceFactor();
            speed = Lerp(minSpeed, maxSpeed, t);
        } else {
            speed = maxSpeed;
        }
        // The target can affect only the speed in this branch; neither its bearing nor yAngle
        // enters the rotation.
        tempRot = s->rotation();
    } else {
        // Only the bearing of the target is kept: the launch is level or tilted by distance,
        // whatever the target's height.
        tempDir = target - s->position();
        // With x as the first argument, yaw is 0 along +z and grows towards +x: an offset of (10,
        // 0, 0) gives 90 degrees before yAngle is added.
        const float yaw = std::atan2(tempDir.x, tempDir.z) * kRadToDeg + yAngle;
        float pitch = 0.0f;
        if (shouldChangeSpeed || shouldRotate) distanceFactor();
        speed = shouldChangeSpeed ? Lerp(minSpeed, maxSpeed, t) : maxSpeed;
        if (shouldRotate) pitch = Lerp(minRot, maxRot, t);
        tempRot = Quaternion::Euler(pitch, yaw, 0.0f);
    }
    // LaunchTaken launches the first reference it finds set. Without this clearing, a shot for
    // which the pool gives no copy would launch the previous projectile again.
    arrow = nullptr;
    arrow_bomb = nullptr;
    bullet = nullptr;
    bulletCannon = nullptr;
    PoolProjectile();
    LaunchTaken();
}

// Must name the same pool members as FindPools for each kind, so a new kind has to be added to
// both. The result is null when the pool has not been found.
BasicPoolManager* WeaponRanged::PoolForKind() const {
    switch (rangedWeaponType) {
        case RangedWeaponType::BOW: return poolManager_ArrowBow.Get();
        case RangedWeaponType::CANNON:
        case RangedWeaponType::ORGAN_GUN: return poolManager_BulletCannon.Get();
        case RangedWeaponType::CATAPULT: return poolManager_BulletCatapult.Get();
        case RangedWeaponType::GUN:
        case RangedWeaponType::MACHINE_GUN: return poolManager_Bullet.Get();
        case RangedWeaponType::SENTINEL:
            return (isPlayer ? poolManager_ArrowSentinelBlue : poolManager_ArrowSentinelRed).Get();
        case RangedWeaponType::CROSSBOW: return poolManager_ArrowCrossbow.Get();
        case RangedWeaponType::BALLISTA:
            return (isPlayer ? poolManager_SpearBallistaBlue : poolManager_SpearBallistaRed).Get();
        case RangedWeaponType::SHURIKEN: return poolManager_Shuriken.Get();
        case RangedWeaponType::FIRE_BALL: return (isPlayer ? poolManager_FireballBlue : poolManager_FireballRed).Get();
        case RangedWeaponType::JAVELLIN: return poolManager_Jevallin.Get();
        case RangedWeaponType::HWACHA: return nullptr;  // the rockets are effects only
    }
    return nullptr;
}

void WeaponRanged::PoolProjectile() {
    // Not tested for null here, because ThroughProjectile has already returned when there is no
    // start point.
    Transform* s = startPos.Get();
    if (BasicPoolManager* pool = PoolForKind()) {
        BasicPoolManager::PoolData* copy = nullptr;
        // These two kinds also hand the pool a scale read from the start point, lossyScale for the
        // catapult and localScale for the organ gun; the others pass none.
        if (rangedWeaponType == RangedWeaponType::CATAPULT)
            copy = pool->Trigger(s->position(), tempRot, level, s->lossyScale());  // the stone in the bucket
        else if (rangedWeaponType == RangedWeaponType::ORGAN_GUN)
            copy = pool->Trigger(s->position(), tempRot, level, s->localScale());
        else
            copy = pool->Trigger(s->position(), tempRot, level);
        // Without a copy the four references stay empty and nothing is launched, yet the muzzle
        // effect still plays and the ammunition is still hidden.
        if (copy != nullptr) {
            switch (rangedWeaponType) {
                case RangedWeaponType::BOW:
                case RangedWeaponType::SENTINEL:
                case RangedWeaponType::CROSSBOW:
                case RangedWeaponType::SHURIKEN: arrow = copy->arrow; break;
                case RangedWeaponType::GUN:
                case RangedWeaponType::MACHINE_GUN: bullet = copy->bullet; break;
                case RangedWeaponType::FIRE_BALL: arrow_bomb = copy->arrow_bomb; break;
                case RangedWeaponType::HWACHA: break;
                // Takes in CANNON, ORGAN_GUN, CATAPULT, BALLISTA and JAVELLIN. A new kind also
                // lands here unless it gets its own case.
                default: bulletCannon = copy->bulletCannon; break;
            }
        }
    }
    Particles_Manager* particles = world().system<SharedManagers>().particlesManager.Get();
    if (particles != nullptr && particleTransform) {
        Transform* muzzle = particleTransform.Get();
        switch (rangedWeaponType) {
            case RangedWeaponType::CANNON:
            case RangedWeaponType::ORGAN_GUN: particles->PlayCannonParticle(muzzle); break;
            case RangedWeaponType::GUN: particles->PlayPistolParticle(muzzle); break;
            case RangedWeaponType::MACHINE_GUN: particles->PlayMachineGunParticle(muzzle); break;
            default: break;
        }
    }
    // The start point and the reload point can be different objects, so the catapult hides both.
    // This comes after the copy has taken its position and scale from the start point.
    if (rangedWeaponType == RangedWeaponType::CATAPULT) SetShown(startPos, false);
    SetShown(reloadTransform, false);
}

// At most one reference is set, since ThroughProjectile clears all four and PoolProjectile fills
// one.
void WeaponRanged::LaunchTaken() {
    // Placed by the pool; stats, shooter and side, then the launch.
    if (Arrow* a = arrow.Get()) {
        a->InitStats(damage, speed, force);
        a->InitBot(parent.Get(), isPlayer);
        a->Begin();
    } else if (Arrow_Bomb* f = arrow_bomb.Get()) {
        f->InitStats(damage, speed, force, penetration);
        f->InitBot(parent.Get(), isPlayer);
        f->Begin();
    } else if (Bullet* b = bullet.Get()) {
        b->InitStats(damage, speed, force);
        b->InitBot(parent.Get(), isPlayer);
        b->Begin();
    } else if (Bullet_Cannon* c = bulletCannon.Get()) {
        c->InitStats(damage, speed, force);
        c->InitBot(parent.Get(), isPlayer);
        c->Begin();
    } else {
        // Leaves before the counter, so projectilesLaunched counts real launches only.
        return;
    }
    ++projectilesLaunched;
}

}  // namespace rf
