#pragma once
// The weapon of a unit that blows itself up (bomb carrier, explosive cart), on one of its weapon
// objects. The attack dispatcher sets it off; after `explosionWait` seconds ("Explode_CR") it
// blasts: every unit volume on the target layers within `explosionRadius` of the weapon, at most
// `penetration` of them, takes `damage` (the layers decide who is reached: red carriers search
// `bot1Layer`, blue ones `bot2Layer`; each volume found counts), then the carrier dies in its own
// blast, the camera shakes, the carrier's attack sound and the blast effect play and the bomb is
// hidden. A carrier killed before its blast explodes at once where it falls, and its pending
// blast is cancelled.
//
// With `dieFromExplosion` the weapon blasts once per battle (`exploded` is set first, so the
// carrier's own death does not blast again); without it every attack blasts after the wait and
// the carrier's death blasts once more. InitBot arms it for a battle.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/LayerMask.h"

namespace rf {

class AllReferencesManager;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;

class WeaponExplosion : public Behaviour<WeaponExplosion> {
public:
    float explosionRadius = 5.0f;
    float explosionWait = 0.0f;   // seconds between the attack and the blast
    int32_t attackSoundID = -1;   // carrier's sound at the blast; -1 its default sound
    LayerMask bot1Layer;          // searched by a red carrier's blast
    LayerMask bot2Layer;          // searched by a blue carrier's blast
    Ref<ParticleSystem> explosionParticle;        // blast effect (red, and blue without their own)
    Ref<ParticleSystem> explosionParticlePlayer;  // blast effect of blue carriers, may be none
    Ref<GameObject> bombParent;                   // the visible bomb, may be none
    int32_t penetration = 15;      // most volumes one blast reaches
    bool dieFromExplosion = true;  // the carrier dies in its blast, which happens once
    bool exploded = false;         // the one blast has happened
    float damage = 10.0f;          // health taken from each unit reached
    float force = 5.0f;            // push of the blast, also for the carrier's own death
    bool isPlayer = false;         // carrier's side: true blue
    Ref<AllReferencesManager> referencesManager;  // carrier's hub
    std::vector<Collider*> explosionColliders;    // search buffer of `penetration` entries

    // Takes the hub found on the weapon's own object (InitBot replaces it).
    void Awake() override;

    // Stores the blast's stats and prepares the search buffer.
    void InitStats(float damageValue, float forceValue);
    // Stores the carrier and its side, shows the bomb and arms the weapon.
    void InitBot(AllReferencesManager* manager, Transform* parent, bool isPlayerSide);
    // Sets off the blast after the wait, unless the weapon has exploded.
    void Attack();
    // The blast now.
    void Explode();
    // The carrier died: the pending blast is cancelled and, unless exploded, the blast is now.
    void StopEverything();
    // Back to the reusable state: the bomb shown, no blast pending (`exploded` waits for InitBot).
    void ResetEverything();

private:
    Routine Explode_CR();
};

}  // namespace rf
