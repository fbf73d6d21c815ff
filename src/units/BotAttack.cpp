/*
 * Turns attack requests for one unit into calls on its weapon slots, skipping those that are
 * empty. Awake looks up the hub and the layers, InitWeapons then passes stats, owner and side to
 * the weapons, and after that the attack, reload and reset methods forward to them. Melee and
 * explosive attacks go straight to the weapon, while the ranged ones share FireRanged, which takes
 * the aim from the unit's movement and adds camera shake and sound.
 */
#include "units/BotAttack.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponSideEffects.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"
#include "units/SharedManagers.h"

namespace rf {

void BotAttack::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
    layerWeapon1 = LayerMask::NameToLayer("Weapon");
    layerWeapon2 = LayerMask::NameToLayer("Weapon2");
}

// The hub's root transform wins when there is one; otherwise the component's own transform stands
// in, so the result is never null and callers need no check.
Transform* BotAttack::Root() const {
    if (const AllReferencesManager* hub = referencesManager.Get(); hub && hub->thisTR) return hub->thisTR.Get();
    return &transform();
}

// Awake must have run, because a layer index still at -1 leaves the weapon objects on the layer
// they already have. Damage, force and penetration must be set before the call too, since this is
// where they are passed on.
void BotAttack::InitWeapons(bool isPlayer) {
    const int32_t layer = isPlayer ? layerWeapon2 : layerWeapon1;
    for (WeaponMelee* w : {weaponMelee1.Get(), weaponMelee2.Get()}) {
        if (w == nullptr) continue;
        if (layer >= 0) w->gameObject().SetLayer(layer);
        // Argument order differs between weapon kinds: melee takes penetration before force,
        // ranged takes force second and penetration last. A swap may compile unnoticed, as int and
        // float convert implicitly.
        w->InitStats(damage, penetration, force);
        w->InitBot(referencesManager.Get(), Root(), isPlayer, particleType, playAudioFromAnimationEvents);
    }
    // The launchers' level picks the projectiles' look: the hub's stat level + 1.
    const int32_t level = referencesManager ? referencesManager->level + 1 : 1;
    for (WeaponRanged* w : {weaponRanged.Get(), weaponRanged2.Get(), weaponRanged3.Get(), weaponRanged4.Get(),
                            weaponRanged5.Get()}) {
        if (w == nullptr) continue;
        if (layer >= 0) w->gameObject().SetLayer(layer);
        w->InitStats(damage, force, level, penetration);
        w->InitBot(Root(), isPlayer);
        if (WeaponSideEffects* fx = w->weaponSideEffects.Get()) fx->InitBot(referencesManager.Get(), isPlayer);
    }
    if (WeaponExplosion* bomb = weaponExplosion.Get()) {
        // A bomb on the unit's root object leaves the unit on its own layer.
        if (layer >= 0 && &bomb->transform() != Root()) bomb->gameObject().SetLayer(layer);
        bomb->InitStats(damage, force);
        bomb->InitBot(referencesManager.Get(), Root(), isPlayer);
    }
}

void BotAttack::Attack_Melee1() {
    if (WeaponMelee* w = weaponMelee1.Get()) w->Attack();
}

void BotAttack::Attack_Melee2() {
    if (WeaponMelee* w = weaponMelee2.Get()) w->Attack();
}

void BotAttack::Attack_Melee() {
    Attack_Melee1();
    Attack_Melee2();
}

void BotAttack::Reset_Melee1() {
    if (WeaponMelee* w = weaponMelee1.Get()) w->ResetWeapon();
}

void BotAttack::Reset_Melee2() {
    if (WeaponMelee* w = weaponMelee2.Get()) w->ResetWeapon();
}

void BotAttack::Reset_Melee() {
    Reset_Melee1();
    Reset_Melee2();
}

// Shared path of the five ranged attacks. A missing weapon or a flying unit ends it before
// anything is changed; without a hub or movement the flight test is skipped and the shot goes
// straight ahead.
void BotAttack::FireRanged(WeaponRanged* weapon) {
    if (weapon == nullptr) return;
    const AllReferencesManager* hub = referencesManager.Get();
    BotMovement* movement = hub ? hub->botMovement.Get() : nullptr;
    // In the air the launchers stay silent: their aim would be the target chosen before take-off,
    // however far behind it is now.
    if (movement && movement->currentMovementState == MovementState::FLY) return;
    // Read afresh for each shot, so a change of target between two shots of a volley is followed,
    // and a unit without a target clears the remembered one.
    enemyTarget = movement ? movement->targetEnemy.Get() : nullptr;
    // A target that died a moment before the release is gone from the record: shoot ahead.
    if (BotMovement* target = enemyTarget.Get(); target && !target->isDead)
        weapon->Attack(target->transform().position());
    else weapon->StraightAttack();
    // Tested after the shot: a muted weapon still fires and only skips the shake and sound. If
    // three launchers fire in one volley and two are muted, the attack sound is requested once.
    if (weapon->muteAudioAndShake) return;
    PlayAttackCameraShake();
    if (AllReferencesManager* h = referencesManager.Get()) h->PlayAttackAudio();
}

void BotAttack::Attack_Ranged1() { FireRanged(weaponRanged.Get()); }
void BotAttack::Attack_Ranged2() { FireRanged(weaponRanged2.Get()); }
void BotAttack::Attack_Ranged3() { FireRanged(weaponRanged3.Get()); }
void BotAttack::Attack_Ranged4() { FireRanged(weaponRanged4.Get()); }
void BotAttack::Attack_Ranged5() { FireRanged(weaponRanged5.Get()); }

void BotAttack::Attack_Ranged() {
    Attack_Ranged1();
    Attack_Ranged2();
    Attack_Ranged3();
    Attack_Ranged4();
    Attack_Ranged5();
}

void BotAttack::Reload1() {
    if (WeaponRanged* w = weaponRanged.Get()) w->Reload();
}
void BotAttack::Reload2() {
    if (WeaponRanged* w = weaponRanged2.Get()) w->Reload();
}
void BotAttack::Reload3() {
    if (WeaponRanged* w = weaponRanged3.Get()) w->Reload();
}
void BotAttack::Reload4() {
    if (WeaponRanged* w = weaponRanged4.Get()) w->Reload();
}
void BotAttack::Reload5() {
    if (WeaponRanged* w = weaponRanged5.Get()) w->Reload();
}

void BotAttack::Reload() {
    Reload1();
    Reload2();
}

void BotAttack::Attack_Explosion() {
    if (WeaponExplosion* bomb = weaponExplosion.Get()) bomb->Attack();
}

void BotAttack::PlayAttackParticle(int i) {
    WeaponMelee* w = i == 0 ? weaponMelee1.Get() : i == 1 ? weaponMelee2.Get() : nullptr;
    if (w != nullptr) w->PlayAttackParticle();
}

void BotAttack::PlayAttackCameraShake() {
    if (!shakeCamera) return;
    if (GameController* gc = world().system<SharedManagers>().gameController.Get()) gc->ShakeCamera(Root()->position());
}

// Ranged weapons are reset through their side effects alone, and a slot without a weapon or
// effects is passed over. Stats, layers and the hub reference stay as they are.
void BotAttack::ResetEverything() {
    // A unit reset in mid-swing must not start its next battle with an armed weapon.
    if (WeaponMelee* w = weaponMelee1.Get()) w->ResetEverything();
    if (WeaponMelee* w = weaponMelee2.Get()) w->ResetEverything();
    for (WeaponRanged* w : {weaponRanged.Get(), weaponRanged2.Get(), weaponRanged3.Get(), weaponRanged4.Get(),
                            weaponRanged5.Get()})
        if (WeaponSideEffects* fx = w ? w->weaponSideEffects.Get() : nullptr) fx->ResetEverything();
    enemyTarget = nullptr;
    if (WeaponExplosion* bomb = weaponExplosion.Get()) bomb->ResetEverything();
}

}  // namespace rf
