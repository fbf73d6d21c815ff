#pragma once
// A unit's attack dispatcher, on its root object. It owns the unit's weapons (up to two melee
// weapons, up to five ranged weapons, one explosive weapon), hands them the unit's stats and side
// before each battle, and arms, fires, reloads and disarms them when the unit's animation events
// say so (AnimationEventListener). It has no timer of its own.
//
// Weapon objects go on the physics layer "Weapon2" for the blue side and "Weapon" for the red
// side. A ranged weapon fires at the position of the unit's target at the moment of the shot, or
// straight ahead when the target is gone; a first ranged weapon makes the unit a ranged one.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "weapons/AttackParticleType.h"

namespace rf {

class AllReferencesManager;
class BotMovement;
class WeaponExplosion;
class WeaponMelee;
class WeaponRanged;

class BotAttack : public Behaviour<BotAttack> {
public:
    float force = 5.0f;                 // push given to units killed by this unit's weapons
    int32_t penetration = 1;            // enemies one melee swing may hit
    Ref<WeaponMelee> weaponMelee1;      // may be none
    Ref<WeaponMelee> weaponMelee2;      // may be none
    bool playAudioFromAnimationEvents = false;  // melee hits are silent; the animation plays the sound
    Ref<WeaponRanged> weaponRanged;     // first ranged weapon, may be none
    Ref<WeaponRanged> weaponRanged2;
    Ref<WeaponRanged> weaponRanged3;
    Ref<WeaponRanged> weaponRanged4;
    Ref<WeaponRanged> weaponRanged5;
    Ref<WeaponExplosion> weaponExplosion;  // explosive weapon of a unit that blows itself up
    bool shakeCamera = false;           // the unit's blows shake the camera
    AttackParticleType particleType = AttackParticleType::NOTHING;  // impact effect of the melee weapons
    Ref<AllReferencesManager> referencesManager;  // the unit's hub
    float damage = 10.0f;               // damage of every weapon of the unit
    int32_t layerWeapon1 = -1;          // physics layer "Weapon" (red weapons)
    int32_t layerWeapon2 = -1;          // physics layer "Weapon2" (blue weapons)
    Ref<BotMovement> enemyTarget;       // the target at the last ranged shot

    // Finds the hub and the two weapon layers.
    void Awake() override;

    // Puts every weapon on its side's layer and hands the melee and ranged weapons their stats,
    // owner and side.
    void InitWeapons(bool isPlayer);
    // The damage of every weapon of the unit.
    void InitDamage(float value) { damage = value; }

    // Arm the first / second / both melee weapons.
    void Attack_Melee1();
    void Attack_Melee2();
    void Attack_Melee();
    // Disarm the first / second / both melee weapons.
    void Reset_Melee1();
    void Reset_Melee2();
    void Reset_Melee();

    // Fire ranged weapon 1 … 5 at the target (each with its shake and sound unless muted), or all
    // five in order.
    void Attack_Ranged1();
    void Attack_Ranged2();
    void Attack_Ranged3();
    void Attack_Ranged4();
    void Attack_Ranged5();
    void Attack_Ranged();
    // Reload ranged weapon 1 … 5, or the first and second.
    void Reload1();
    void Reload2();
    void Reload3();
    void Reload4();
    void Reload5();
    void Reload();
    // Sets off the explosive weapon.
    void Attack_Explosion();

    // Impact effect of melee weapon `i` (0 first, 1 second); other values do nothing.
    void PlayAttackParticle(int i);
    // Shakes the camera at the unit when its blows do.
    void PlayAttackCameraShake();
    // Back to the reusable state: melee weapons disarmed and reset, no remembered target, the
    // explosive weapon reset.
    void ResetEverything();

private:
    void FireRanged(WeaponRanged* weapon);
    Transform* Root() const;
};

}  // namespace rf
