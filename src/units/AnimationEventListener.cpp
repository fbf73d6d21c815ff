/*
 * Routes named animation events to the unit's attack component, its hub, its mount or its machine
 * driver. OnAnimationEvent() looks up the hub and the attack component anew for each event, then
 * switches on the hash of the event's name. Each target is checked on its own, so a unit lacking
 * one still gets the rest of the event's effects. Melee, ranged and explosion attacks finish with
 * Stamp(), while resets, reloads and side effects leave the attack time alone.
 */
#include "units/AnimationEventListener.h"

#include "platform/GameObject.h"
#include "platform/animation/AnimatorHash.h"
#include "units/AllReferencesManager.h"
#include "units/BotAnimation_Machine.h"
#include "units/BotAttack.h"
#include "units/HorseMovement.h"

namespace rf {

namespace {

// Being constexpr, it can form case labels; two event names with the same hash would then be
// duplicate labels and stop the build.
constexpr int H(std::string_view name) { return AnimatorStringToHash(name); }

}  // namespace

void AnimationEventListener::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
}

BotAttack* AnimationEventListener::Attack() const {
    const AllReferencesManager* hub = referencesManager.Get();
    return hub ? hub->botAttack.Get() : nullptr;
}

void AnimationEventListener::Stamp() {
    if (AllReferencesManager* hub = referencesManager.Get()) hub->Attacked();
}

// The stamp comes after the switch and outside the null check, so the attack time is set even when
// the unit has no attack component.
void AnimationEventListener::RangedEvent(int slot) {
    if (BotAttack* a = Attack()) {
        switch (slot) {
            case 1: a->Attack_Ranged1(); break;
            case 2: a->Attack_Ranged2(); break;
            case 3: a->Attack_Ranged3(); break;
            case 4: a->Attack_Ranged4(); break;
            case 5: a->Attack_Ranged5(); break;
            default: break;
        }
    }
    Stamp();
}

// The result tells whether the name was recognised, not whether anything happened: a known event
// on a unit without a hub still returns true.
bool AnimationEventListener::OnAnimationEvent(const AnimationEvent& event) {
    AllReferencesManager* hub = referencesManager.Get();
    BotAttack* a = Attack();
    switch (event.nameHash) {
        case H("AnimationEvent_AttackMelee"):
            if (a) {
                a->Attack_Melee1();
                a->Attack_Melee2();
            }
            // Only this combined melee event also tells the mount; the single-weapon events below
            // leave it out.
            if (hub)
                if (HorseMovement* mount = hub->horseMovement.Get()) mount->Attacked();
            Stamp();
            return true;
        case H("AnimationEvent_AttackMelee1"):
            if (a) a->Attack_Melee1();
            Stamp();
            return true;
        case H("AnimationEvent_AttackMelee2"):
            if (a) a->Attack_Melee2();
            Stamp();
            return true;
        case H("AnimationEvent_AttackRanged"):
            // With 0 the attack component fires through its own Attack_Ranged(), with 3 just
            // Attack_Ranged3() runs. A value such as 7 does neither and sets no stamp, yet the
            // event still counts as handled.
            if (attackRangedWeapon == 0) {
                if (a) a->Attack_Ranged();
                Stamp();
            } else if (attackRangedWeapon >= 1 && attackRangedWeapon <= 5) {
                RangedEvent(attackRangedWeapon);
            }
            return true;
        case H("AnimationEvent_AttackRanged1"): RangedEvent(1); return true;
        case H("AnimationEvent_AttackRanged2"): RangedEvent(2); return true;
        case H("AnimationEvent_AttackRanged3"): RangedEvent(3); return true;
        case H("AnimationEvent_AttackRanged4"): RangedEvent(4); return true;
        case H("AnimationEvent_AttackRanged5"): RangedEvent(5); return true;
        case H("AnimationEvent_ResetMelee"):
            if (a) {
                a->Reset_Melee1();
                a->Reset_Melee2();
            }
            return true;
        case H("AnimationEvent_ResetMelee1"):
            if (a) a->Reset_Melee1();
            return true;
        case H("AnimationEvent_ResetMelee2"):
            if (a) a->Reset_Melee2();
            return true;
        // Passed on to the machine's driver, which triggers the attack on the machine's own
        // animator. The crew's animation can thus set the moment the machine starts its own; no
        // attack time is stamped here.
        case H("AnimationEvent_AttackMachine"):
            if (hub)
                if (BotAnimation_Machine* machine = hub->botAnimationMachine.Get()) machine->Animation_AttackMachine();
            return true;
        case H("AnimationEvent_Reload"):
            if (a) {
                a->Reload1();
                a->Reload2();
            }
            return true;
        case H("AnimationEvent_Reload1"):
            if (a) a->Reload1();
            return true;
        case H("AnimationEvent_Reload2"):
            if (a) a->Reload2();
            return true;
        case H("AnimationEvent_AttackExplosion"):
            if (a) a->Attack_Explosion();
            Stamp();
            return true;
        case H("AnimationEvent_DisableAnimators"):
            if (hub) hub->DisableAnimators();
            return true;
        // The event's integer parameter is handed on to choose the particle. Particle and camera
        // shake need the attack component and the sound needs the hub, hence the separate checks
        // around an unchanged order.
        case H("AnimationEvent_AttackLanded"):
            if (a) a->PlayAttackParticle(event.intParameter);
            if (hub) hub->PlayAttackAudio();
            if (a) a->PlayAttackCameraShake();
            return true;
        case H("AnimationEvent_StopSideEffects"):
            if (hub) hub->StopWeaponSideEffects();
            return true;
        default:
            return false;
    }
}

}  // namespace rf
