/*
 * Connects the parts of one unit so that each reaches the others through a single object. Awake
 * must run first: it looks the siblings up once, and the later calls work from those stored
 * handles, testing each one before use. It also hands the hub to siblings that lack it, so calls
 * run both ways, most visibly in flight, where take-off and landing pass between the movement,
 * this code and the flight executor. Stats, weapons and ground movement are set up by separate
 * calls, and a reset does not repeat them.
 */
#include "units/AllReferencesManager.h"

#include "audio/AudioBattleManager.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "screens/ScreenController.h"
#include "units/BotAnimation.h"
#include "units/BotAnimation_Chariot.h"
#include "units/BotAnimation_Machine.h"
#include "units/BotAttack.h"
#include "units/BotAudio.h"
#include "units/BotCrash.h"
#include "units/BotFly.h"
#include "units/BotMovement.h"
#include "units/BotRagdollDeath.h"
#include "units/ChariotMovement.h"
#include "units/DetectGroundTarget.h"
#include "units/HorseMovement.h"
#include "units/HumanMovement.h"
#include "units/SharedManagers.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/Particles_Manager.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponSideEffects.h"

namespace rf {

namespace {

// Fills `ref` from the object tagged `tag` when it is empty (never set, or its manager is gone).
template <class T>
void FillShared(Ref<T>& ref, World& world, std::string_view tag) {
    if (ref) return;
    // When no object carries the tag the entry stays empty, so the next hub to wake in this world
    // tries again.
    if (GameObject* go = world.FindWithTag(tag)) ref = go->GetComponent<T>();
}

// The unit's ground movement: the first present of the walking, mounted and wheeled kinds.
BasicMovement* GroundMovement(const AllReferencesManager& hub) {
    // The order of the tests decides which kind is driven if a unit carries several. The result is
    // null when there is none, so callers test it before use.
    if (HumanMovement* h = hub.humanMovement.Get()) return h;
    if (HorseMovement* h = hub.horseMovement.Get()) return h;
    return hub.chariotMovement.Get();
}

}  // namespace

void AllReferencesManager::Awake() {
    GameObject& go = gameObject();
    thisTR = &go.transform();
    thisRB = go.GetComponent<Rigidbody>();
    botMovement = go.GetComponent<BotMovement>();
    humanMovement = go.GetComponent<HumanMovement>();
    horseMovement = go.GetComponent<HorseMovement>();
    chariotMovement = go.GetComponent<ChariotMovement>();
    botAttack = go.GetComponent<BotAttack>();
    botAnimation = go.GetComponent<BotAnimation>();
    botAnimationMachine = go.GetComponent<BotAnimation_Machine>();
    botAnimationChariot = go.GetComponent<BotAnimation_Chariot>();
    botAudio = go.GetComponent<BotAudio>();
    botCrash = go.GetComponent<BotCrash>();
    botFly = go.GetComponent<BotFly>();
    // A weapon effect set on the template wins; the search below the unit is just the fallback.
    if (!weaponSideEffects) weaponSideEffects = go.GetComponentInChildren<WeaponSideEffects>(true);
    // The lookup fills plain pointers, which are then stored as handles. The plain list is reused
    // at once to link the ragdolls back, leaving alone any that already have a hub.
    std::vector<BotRagdollDeath*> ragdolls;
    go.GetComponents(ragdolls);
    botRagdollDeath.assign(ragdolls.begin(), ragdolls.end());
    for (BotRagdollDeath* r : ragdolls)
        if (!r->referencesManager) r->referencesManager = this;
    // The movement may have woken before this hub existed.
    if (BotMovement* m = botMovement.Get(); m && !m->referencesManager) m->referencesManager = this;
    // So may the attack dispatcher and the animation driver.
    if (BotAttack* a = botAttack.Get(); a && !a->referencesManager) a->referencesManager = this;
    // The driver is picked from the three animation handles, so this must come after they are
    // filled. Only the driver that is picked gets the hub here.
    if (AnimationDriver* d = animationDriver(); d && !d->referecesManager) d->referecesManager = this;
    if (BotAudio* b = botAudio.Get(); b && !b->referencesManager) b->referencesManager = this;
    if (BotFly* f = botFly.Get(); f && !f->referencesManager) f->referencesManager = this;

    // Every hub passes through here, but a tag search happens just for entries that are still
    // empty.
    SharedManagers& set = world().system<SharedManagers>();
    FillShared(set.gameController, world(), "GameController");
    FillShared(set.crossPoolManager, world(), "CrossPoolManager");
    FillShared(set.particlesManager, world(), "Particles_Manager");
    FillShared(set.audioBattleManager, world(), "AudioBattleManager");
    FillShared(set.uiManager, world(), "Ui_Manager");
}

void AllReferencesManager::InitializeStats(const StatsFinal& stats, int32_t statLevel) {
    level = statLevel;
    // The interval is worked out from timeBetweenAttacks, which stays unchanged, so applying stats
    // again does not compound. With a base of 2 and a multiplier of 1.5 it becomes 2 - 0.5 * 2 =
    // 1; a multiplier of 1 keeps the base. The speeds are written to BotMovement alone; the ground
    // movement kinds receive theirs as arguments of InitiazeMovement.
    if (BotMovement* m = botMovement.Get()) {
        m->health = stats.healthFinal;
        m->m_health = stats.healthFinal;
        m->runSpeed = stats.movementSpeedFinal;
        m->walkSpeed = stats.movementSpeedFinal * 0.5f;
        // A multiplier of 2 or more leaves no wait between attacks (an interval of 0 or less).
        m->_timeBetweenAttacks =
            m->timeBetweenAttacks - (stats.attackSpeedMultiplierFinal - 1.0f) * m->timeBetweenAttacks;
    }
    if (BotAttack* a = botAttack.Get()) a->damage = stats.damageFinal;
    if (AnimationDriver* d = animationDriver()) {
        d->InitializeAtackSpeed(stats.attackSpeedMultiplierFinal);
        d->InitializeMovementSpeed(stats.movementSpeedMultiplierFinal);
    }
}

// The side is read from the movement at this moment, so isPlayer must be set before the call. The
// crash detector gets its hub here and loses it in ResetEverything, so a reused unit needs this
// call again.
void AllReferencesManager::InitializeWeapons() {
    if (BotAttack* a = botAttack.Get()) a->InitWeapons(IsPlayer());
    if (BotCrash* crash = botCrash.Get()) crash->InitBot(this, thisTR.Get(), IsPlayer());
}

void AllReferencesManager::InitiazeMovement(Rigidbody* rb, Transform* tr, float runSpeed, float walkSpeed,
                                            float rotateSpeed) {
    // Separate tests, not a first match as in Move: each kind present is initialised. The turning
    // part is passed on even when it is null, and only the wheeled kind takes the further turning
    // parts.
    if (HumanMovement* h = humanMovement.Get())
        h->Initialize(rb, tr, runSpeed, walkSpeed, rotateSpeed, rotateTransform.Get());
    if (HorseMovement* h = horseMovement.Get())
        h->Initialize(rb, tr, runSpeed, walkSpeed, rotateSpeed, rotateTransform.Get());
    if (ChariotMovement* c = chariotMovement.Get())
        c->Initialize(rb, tr, runSpeed, walkSpeed, rotateSpeed, rotateTransform.Get(), &secondaryRotateTransforms);
}

void AllReferencesManager::Move(MovementState state) {
    if (BasicMovement* m = GroundMovement(*this)) m->Move(state);
}

void AllReferencesManager::RotateToTarget(Vector3 position) {
    if (BasicMovement* m = GroundMovement(*this)) m->RotateToTarget(position);
}

// Awake, InitializeStats, Animate and ResetAnimator all choose their driver here, so they agree on
// the same one. A second driver on the same unit would get none of those calls.
AnimationDriver* AllReferencesManager::animationDriver() const {
    if (BotAnimation* d = botAnimation.Get()) return d;
    if (BotAnimation_Machine* d = botAnimationMachine.Get()) return d;
    return botAnimationChariot.Get();
}

void AllReferencesManager::Animate() {
    if (AnimationDriver* d = animationDriver()) d->Animate();
}

void AllReferencesManager::Die(Vector3 fromPosition, float force) {
    for (const Ref<BotRagdollDeath>& r : botRagdollDeath)
        if (BotRagdollDeath* ragdoll = r.Get()) ragdoll->Die(fromPosition, force);
    StopWeaponSideEffects();
    // The explosive is reached through the attack dispatcher, so a unit without a dispatcher skips
    // this step.
    if (BotAttack* a = botAttack.Get())
        if (WeaponExplosion* bomb = a->weaponExplosion.Get()) bomb->StopEverything();
}

void AllReferencesManager::StopWeaponSideEffects() {
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->StopEverything();
}

// Prepares a unit for another use but applies no stats: health, speeds, attack interval and damage
// are written by InitializeStats. BotMovement is not called directly here either.
void AllReferencesManager::ResetEverything() {
    for (const Ref<BotRagdollDeath>& r : botRagdollDeath)
        if (BotRagdollDeath* ragdoll = r.Get()) ragdoll->ResetEverything();
    // Flight is ended after the animator; the ground movement comes last.
    ResetAnimator();
    if (BotFly* fly = botFly.Get()) fly->ResetEverything();
    if (BotAttack* a = botAttack.Get()) a->ResetEverything();
    if (BasicMovement* m = GroundMovement(*this)) m->ResetEverything();
    // The ramming detector forgets its battle too: no hub until the next start, no ram pause.
    if (BotCrash* crash = botCrash.Get()) crash->ResetEverything();
}

void AllReferencesManager::DisableAnimators() {
    // Soldiers keep their animator.
    if (BotAnimation_Machine* d = botAnimationMachine.Get()) d->DisableAnimators();
    else if (BotAnimation_Chariot* d = botAnimationChariot.Get()) d->DisableAnimators();
}

void AllReferencesManager::ResetAnimator() {
    if (AnimationDriver* d = animationDriver()) d->ResetEverything();
}

void AllReferencesManager::PlayAttackParticle(int i) {
    if (BotAttack* a = botAttack.Get()) a->PlayAttackParticle(i);
}
void AllReferencesManager::PlayAttackAudio() { PlayAttackAudio(0); }
void AllReferencesManager::PlayAttackAudio(int id) {
    if (BotAudio* b = botAudio.Get()) b->PlayAudioAttack(id);
}
void AllReferencesManager::PlayAttackCameraShake() {
    if (BotAttack* a = botAttack.Get()) a->PlayAttackCameraShake();
}

void AllReferencesManager::StartFlying() {
    BotMovement* m = botMovement.Get();
    // First pass of a take-off. The movement must enter FLY before it calls back, or the two would
    // call each other without end. The nested call then does the work below, hence the return.
    if (m && m->currentMovementState != MovementState::FLY) {
        m->StartFlying();
        return;
    }
    BotFly* fly = botFly.Get();
    // Landing at once keeps a unit that cannot fly from being left in FLY. For one that can, a
    // repeated call in mid-air changes nothing.
    if (fly == nullptr) FlyEnded();
    else if (!fly->IsFlying()) fly->Begin();
}

void AllReferencesManager::FlyBegan() {
    if (DetectGroundTarget* detector = detectGroundTarget.Get()) detector->Begin(IsPlayer());
    // Only the first collider in the list is switched off; the others keep their state. FlyEnded
    // switches the same one back on, so the order of the list must not change during a flight.
    if (BotMovement* m = botMovement.Get(); m && !m->thisColliders.empty())
        if (Collider* body = m->thisColliders.front().Get()) body->SetEnabled(false);
    if (GameObject* shadow = fly_shadow.Get()) shadow->SetActive(false);
}

// Can run without a FlyBegan before it, when StartFlying finds no flight executor. It therefore
// sets the landed state outright instead of restoring a remembered one.
void AllReferencesManager::FlyEnded() {
    if (DetectGroundTarget* detector = detectGroundTarget.Get()) detector->Stop();
    if (BotMovement* m = botMovement.Get()) {
        m->Landed();
        if (!m->thisColliders.empty())
            if (Collider* body = m->thisColliders.front().Get()) body->SetEnabled(true);
    }
    if (GameObject* shadow = fly_shadow.Get()) shadow->SetActive(true);
}

void AllReferencesManager::Attacked() {
    if (BotMovement* m = botMovement.Get()) m->Attacked();
}

// Goes to the wheeled movement's own Attacked, not to BotMovement's as the method above does.
void AllReferencesManager::Crashed() {
    if (ChariotMovement* c = chariotMovement.Get()) c->Attacked();
}

bool AllReferencesManager::IsRanged() const {
    // Tested first, so a chariot counts as not ranged even when its dispatcher holds a ranged
    // weapon.
    if (chariotMovement) return false;
    const BotAttack* a = botAttack.Get();
    return a != nullptr && static_cast<bool>(a->weaponRanged);
}

bool AllReferencesManager::IsStationary() const {
    // Mounted and wheeled units without a walking movement answer false.
    const HumanMovement* h = humanMovement.Get();
    return h != nullptr && h->isStationary;
}

bool AllReferencesManager::IsPlayer() const {
    const BotMovement* m = botMovement.Get();
    // A unit without a movement gives the same answer as one on the other side, so false alone
    // does not prove an enemy.
    return m != nullptr && m->isPlayer;
}

BotMovement* AllReferencesManager::GetTargetEnemy() const {
    const BotMovement* m = botMovement.Get();
    // Null has two meanings here: no movement, or a movement with no target at present.
    return m ? m->targetEnemy.Get() : nullptr;
}

float AllReferencesManager::GetForce() const {
    const BotAttack* a = botAttack.Get();
    return a ? a->force : 0.0f;
}

void AllReferencesManager::PauseWeaponEffectAudio(bool pause) {
    if (WeaponSideEffects* fx = weaponSideEffects.Get()) fx->PauseSound(pause);
}

}  // namespace rf
