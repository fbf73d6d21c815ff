#include "units/BotAttack.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "weapons/WeaponMelee.h"

namespace rf {

void BotAttack::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
    layerWeapon1 = LayerMask::NameToLayer("Weapon");
    layerWeapon2 = LayerMask::NameToLayer("Weapon2");
}

Transform* BotAttack::Root() const {
    if (const AllReferencesManager* hub = referencesManager.Get(); hub && hub->thisTR) return hub->thisTR.Get();
    return &transform();
}

void BotAttack::InitWeapons(bool isPlayer) {
    const int32_t layer = isPlayer ? layerWeapon2 : layerWeapon1;
    for (WeaponMelee* w : {weaponMelee1.Get(), weaponMelee2.Get()}) {
        if (w == nullptr) continue;
        if (layer >= 0) w->gameObject().SetLayer(layer);
        w->InitStats(damage, penetration, force);
        w->InitBot(referencesManager.Get(), Root(), isPlayer, particleType, playAudioFromAnimationEvents);
    }
    // Ranged launchers (stats with the hub's level + 1 and penetration, then owner and side) and
    // the explosive weapon are prepared here once those weapons exist.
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

void BotAttack::FireRanged(const Ref<Component>& weapon) {
    // Ranged launchers do not exist yet: firing (target or straight ahead, then shake and sound
    // unless muted) is added with them.
    (void)weapon;
}

void BotAttack::ReloadRanged(const Ref<Component>& weapon) {
    // Ranged launchers do not exist yet: their Reload() is called here once they do.
    (void)weapon;
}

void BotAttack::Attack_Ranged1() { FireRanged(weaponRanged); }
void BotAttack::Attack_Ranged2() { FireRanged(weaponRanged2); }
void BotAttack::Attack_Ranged3() { FireRanged(weaponRanged3); }
void BotAttack::Attack_Ranged4() { FireRanged(weaponRanged4); }
void BotAttack::Attack_Ranged5() { FireRanged(weaponRanged5); }

void BotAttack::Attack_Ranged() {
    Attack_Ranged1();
    Attack_Ranged2();
    Attack_Ranged3();
    Attack_Ranged4();
    Attack_Ranged5();
}

void BotAttack::Reload1() { ReloadRanged(weaponRanged); }
void BotAttack::Reload2() { ReloadRanged(weaponRanged2); }
void BotAttack::Reload3() { ReloadRanged(weaponRanged3); }
void BotAttack::Reload4() { ReloadRanged(weaponRanged4); }
void BotAttack::Reload5() { ReloadRanged(weaponRanged5); }

void BotAttack::Reload() {
    Reload1();
    Reload2();
}

void BotAttack::Attack_Explosion() {
    // The explosive weapon's Attack() once explosive weapons exist.
}

void BotAttack::PlayAttackParticle(int i) {
    WeaponMelee* w = i == 0 ? weaponMelee1.Get() : i == 1 ? weaponMelee2.Get() : nullptr;
    if (w != nullptr) w->PlayAttackParticle();
}

void BotAttack::PlayAttackCameraShake() {
    if (!shakeCamera) return;
    if (GameController* gc = AllReferencesManager::GAME_CONTROLLER.Get()) gc->ShakeCamera(Root()->position());
}

void BotAttack::ResetEverything() {
    // A unit reset in mid-swing must not start its next battle with an armed weapon.
    if (WeaponMelee* w = weaponMelee1.Get()) w->ResetEverything();
    if (WeaponMelee* w = weaponMelee2.Get()) w->ResetEverything();
    enemyTarget = nullptr;
    // The explosive weapon's ResetEverything() once explosive weapons exist.
}

}  // namespace rf
