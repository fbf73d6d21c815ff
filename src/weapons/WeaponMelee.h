#pragma once
// A melee weapon carried by a unit (sword, spear, club, fist, hooves): a trigger volume that is
// harmless until the unit's attack dispatcher arms it for a swing. While armed, every enemy unit
// whose body volume it starts touching takes `damage`, until the dispatcher disarms it or the
// swing has hit `penetration` enemies (the count is tested after each blow, so a penetration of 0
// or less still hits one enemy). Whom a blow may hurt is decided here: the touched volume must be
// tagged "Player", must not be the owner, and its object's name must be a living unit of the
// other side in the battle controller's registry. Ignored contacts use up nothing.
//
// Arming and disarming switch the weapon's own volume on and off; a volume switched off inside a
// contact callback gets no further contact in that physics step. There is no timer: only the
// dispatcher (Attack / ResetWeapon) and a used-up penetration change the state.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "weapons/AttackParticleType.h"

namespace rf {

class AllReferencesManager;
class Collider;
class Transform;
class WeaponSideEffects;

class WeaponMelee : public Behaviour<WeaponMelee> {
public:
    int32_t attackSoundID = -1;        // sound the owner plays on a hit; -1 = its default sound
    float damage = 10.0f;              // health taken from each enemy hit
    int32_t penetration = 1;           // enemies one swing may hit before the weapon disarms
    float force = 5.0f;                // push given to a unit the blow kills
    bool isPlayer = false;             // owner's side: true blue, false red
    int32_t countPene = 0;             // enemies hit during the current swing
    Ref<Transform> parent;             // owner's root: skipped by contacts, where blows come from
    Ref<Collider> coll;                // the weapon's trigger volume (box first, else sphere)
    Ref<AllReferencesManager> referencesManager;  // owner's hub, plays the attack sound
    AttackParticleType attackParticleType = AttackParticleType::NOTHING;
    bool playAudioFromAnimationEvents = false;    // true: hits are silent (the animation plays it)
    Ref<WeaponSideEffects> weaponSideEffects;     // side effects on the same object, may be none

    // Finds the weapon's volume and side effects on its own object.
    void Awake() override;
    // Disarms, so that a new weapon starts harmless.
    void Start() override;

    // Stores the swing's stats (from the unit's computed stats, before every battle).
    void InitStats(float damageValue, int32_t penetrationValue, float forceValue);
    // Stores the owner, its root, its side and how hits sound and look.
    void InitBot(AllReferencesManager* manager, Transform* parentTransform, bool isPlayerSide,
                 AttackParticleType particleType, bool playAudioFromEvents);
    // Arms the weapon for a fresh swing (count back to 0, volume on, side effects started).
    void Attack();
    // Disarms the weapon (volume off).
    void ResetWeapon();
    // Whether the weapon is armed now.
    bool IsArmed() const;
    // Plays the owner's attack sound for this weapon.
    void PlayAttackAudio();
    // For a GIANT weapon, asks for the giant impact effect below the weapon at height 0.2.
    void PlayAttackParticle();
    // Back to the reusable state: disarmed, swing count 0.
    void ResetEverything();

    // A volume started touching the armed weapon.
    void OnTriggerStart(Collider& other) override;
};

}  // namespace rf
