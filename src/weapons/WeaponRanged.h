#pragma once
// A ranged launcher carried by an archer, gunner, siege engine or thrower. When the unit's attack
// dispatcher fires it at a target position, it works out a launch rotation and speed, takes a
// projectile of its kind from that kind's pool, places it at its start point and launches it; the
// projectile then flies and hits by itself. It also shows and hides the visible ammunition (the
// nocked arrow, the stone in the bucket, the rockets of a cart) around each shot.
//
// Aim: the launch points horizontally at the target's position at the moment of the shot (no lead,
// no ballistic solution) and, when `shouldRotate`, is tilted by a pitch that grows with distance
// from `minRot` at `minDist` to `maxRot` at `maxDist` (degrees, negative is upward); the speed
// likewise grows from `minSpeed` to `maxSpeed` when `shouldChangeSpeed`, else it is `maxSpeed`.
// A volley (`mutlipleAttacks_RotY`) launches one projectile per entry, turned by that many
// degrees about the vertical; a salvo (`hasMultiStartTransforms`) fires one volley per salvo
// piece, `timeBetweenShoot` seconds apart, hiding one piece per shot. `level` (1-3) picks the
// start point and the projectile's look.
//
// Timed routine "MutliProjectileAttack_CR": the salvo. Nothing stops it but hiding the weapon.
#include <cstdint>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "weapons/RangedWeaponType.h"

namespace rf {

class Arrow;
class Arrow_Bomb;
class BasicPoolManager;
class Bullet;
class Bullet_Cannon;
class Transform;
class WeaponSideEffects;

class WeaponRanged : public Behaviour<WeaponRanged> {
public:
    using RangedWeaponType = rf::RangedWeaponType;

    // Start points and visible ammunition.
    Ref<Transform> projectileStartTransform_Level1;  // always set unless the weapon has a salvo
    Ref<Transform> projectileStartTransform_Level2;  // may be none
    Ref<Transform> projectileStartTransform_Level3;  // may be none
    Ref<Transform> startPos;                         // the start point in use (InitStartPos)

    // Aim and launch.
    RangedWeaponType rangedWeaponType = RangedWeaponType::BOW;
    float minDist = 20.0f;
    float maxDist = 30.0f;
    bool shouldChangeSpeed = true;
    float minSpeed = 20.0f;
    float maxSpeed = 40.0f;
    bool shouldRotate = false;
    float minRot = -10.0f;
    float maxRot = -25.0f;
    bool shouldFollowWeaponRotation = false;  // launch along the start point's own rotation
    Ref<Transform> particleTransform;         // muzzle effect point; the start point when none
    Ref<Transform> reloadTransform;           // ammunition hidden by a shot, shown by Reload
    std::vector<float> mutlipleAttacks_RotY;  // volley turns in degrees; empty: one projectile
    bool muteAudioAndShake = false;           // the dispatcher neither sounds nor shakes for it
    bool hasMultiStartTransforms = false;     // fires a salvo
    float timeBetweenShoot = 0.1f;            // seconds between the shots of a salvo
    std::vector<Ref<Transform>> multiProjectileStartTransforms;  // salvo pieces; the first starts

    // Stats, side and owner.
    float damage = 10.0f;
    float force = 5.0f;
    int32_t level = 1;            // visual level 1-3
    int32_t penetration = 1;      // fire balls only: the blast's capacity
    Ref<Transform> parent;        // owner's root, never hit by its own projectiles
    bool isPlayer = false;        // owner's side (true blue)

    // The current shot.
    Quaternion tempRot;           // launch rotation
    Vector3 tempDir;              // from the start point to the target
    float speed = 0.0f;           // launch speed
    float t = 0.0f;               // distance factor (not clamped)
    Vector3 target;               // aim point of the current attack
    Ref<Arrow> arrow;             // the projectile taken for the shot (at most one is set)
    Ref<Arrow_Bomb> arrow_bomb;
    Ref<Bullet> bullet;
    Ref<Bullet_Cannon> bulletCannon;
    int32_t projectilesLaunched = 0;  // projectiles launched since the weapon was made (diagnostics)
    Ref<WeaponSideEffects> weaponSideEffects;  // on the same object, started with every projectile

    // The thirteen projectile pools, found by their scene tags (those of the weapon's kind).
    Ref<BasicPoolManager> poolManager_ArrowBow;
    Ref<BasicPoolManager> poolManager_BulletCannon;
    Ref<BasicPoolManager> poolManager_BulletCatapult;
    Ref<BasicPoolManager> poolManager_Bullet;
    Ref<BasicPoolManager> poolManager_ArrowSentinelBlue;
    Ref<BasicPoolManager> poolManager_ArrowSentinelRed;
    Ref<BasicPoolManager> poolManager_ArrowCrossbow;
    Ref<BasicPoolManager> poolManager_SpearBallistaRed;
    Ref<BasicPoolManager> poolManager_SpearBallistaBlue;
    Ref<BasicPoolManager> poolManager_Shuriken;
    Ref<BasicPoolManager> poolManager_FireballBlue;
    Ref<BasicPoolManager> poolManager_FireballRed;
    Ref<BasicPoolManager> poolManager_Jevallin;

    // Finds the pools of its kind.
    void Awake() override;
    // Hides the level start points and (except for javelins) the reload ammunition.
    void OnEnable() override;

    // Stores the owner and side; pools missing so far are looked up again.
    void InitBot(Transform* parentTransform, bool isPlayerSide);
    // Stores the stats (penetration as it was) and chooses the start point.
    void InitStats(float damageValue, float forceValue, int32_t levelValue);
    // The same with the fire balls' penetration.
    void InitStats(float damageValue, float forceValue, int32_t levelValue, int32_t penetrationValue);
    // Chooses the start point by level (the first salvo piece for a salvo) and sets up the
    // visible ammunition; an unset muzzle or reload point becomes the start point.
    void InitStartPos();
    // Fires at `targetPosition`: a volley, or the salvo routine.
    void Attack(Vector3 targetPosition);
    // Fires one projectile straight ahead, `maxDist` along the start point's forward, without
    // volley or salvo.
    void StraightAttack();
    // Shows the visible ammunition again, per kind.
    void Reload();

private:
    void AttackLogic();
    void ThroughProjectile(float yAngle);
    void PoolProjectile();
    void LaunchTaken();
    BasicPoolManager* PoolForKind() const;
    void FindPools();
    Routine MutliProjectileAttack_CR();
};

}  // namespace rf
