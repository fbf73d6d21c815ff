#include "weapons/WeaponMelee.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "weapons/Particles_Manager.h"
#include "weapons/WeaponSideEffects.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
// Height of a giant's impact effect: on the ground whatever the height of the fist.
constexpr float kImpactHeight = 0.2f;
}  // namespace

void WeaponMelee::Awake() {
    GameObject& go = gameObject();
    if (Collider* box = go.GetComponent<BoxCollider>()) coll = box;
    else coll = go.GetComponent<SphereCollider>();
    weaponSideEffects = go.GetComponent<WeaponSideEffects>();
}

void WeaponMelee::Start() { ResetWeapon(); }

void WeaponMelee::InitStats(float damageValue, int32_t penetrationValue, float forceValue) {
    damage = damageValue;
    penetration = penetrationValue;
    force = forceValue;
}

void WeaponMelee::InitBot(AllReferencesManager* manager, Transform* parentTransform, bool isPlayerSide,
                          AttackParticleType particleType, bool playAudioFromEvents) {
    referencesManager = manager;
    parent = parentTransform;
    isPlayer = isPlayerSide;
    attackParticleType = particleType;
    playAudioFromAnimationEvents = playAudioFromEvents;
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->InitBot(manager, isPlayerSide);
}

void WeaponMelee::Attack() {
    countPene = 0;
    if (Collider* c = coll.Get()) c->SetEnabled(true);
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->DoSideEffects_OnStart();
}

void WeaponMelee::ResetWeapon() {
    // Switching the volume itself off is what stops the physics delivering further contacts of
    // this step to it.
    if (Collider* c = coll.Get()) c->SetEnabled(false);
}

bool WeaponMelee::IsArmed() const {
    const Collider* c = coll.Get();
    return c != nullptr && c->enabled();
}

void WeaponMelee::PlayAttackAudio() {
    AllReferencesManager* hub = referencesManager.Get();
    if (hub == nullptr) return;
    if (attackSoundID == -1) hub->PlayAttackAudio();
    else hub->PlayAttackAudio(attackSoundID);
}

void WeaponMelee::PlayAttackParticle() {
    if (attackParticleType != AttackParticleType::GIANT) return;
    Particles_Manager* particles = world().system<SharedManagers>().particlesManager.Get();
    if (particles == nullptr) return;
    Vector3 at = transform().position();
    at.y = kImpactHeight;
    particles->PlayGiantParticle(at);
}

void WeaponMelee::ResetEverything() {
    ResetWeapon();
    countPene = 0;
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->ResetEverything();
}

void WeaponMelee::OnTriggerStart(Collider& other) {
    // Contacts of other volumes of this object (or of the owner's body) do not swing the weapon.
    if (!IsArmed()) return;
    if (!other.gameObject().CompareTag("Player")) return;
    Transform* owner = parent.Get();
    if (&other.transform() == owner) return;
    GameController* gc = world().system<SharedManagers>().gameController.Get();
    if (gc == nullptr) return;
    BotMovement* victim = gc->GetBotMovement(other.gameObject().name());
    if (victim == nullptr || victim->isPlayer == isPlayer || victim->isDead) return;

    victim->ReceiveDamage(damage, owner ? owner->position() : transform().position(), force);
    // The count is tested after the blow, so a penetration of 0 or less still hits once.
    ++countPene;
    if (countPene >= penetration) ResetWeapon();
    if (!playAudioFromAnimationEvents) PlayAttackAudio();
}

}  // namespace rf
