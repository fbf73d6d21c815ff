#include "units/AllReferencesManager.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "screens/Ui_Manager.h"
#include "units/BotAttack.h"
#include "units/BotMovement.h"
#include "units/HumanMovement.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/Particles_Manager.h"

namespace rf {

Ref<GameController> AllReferencesManager::GAME_CONTROLLER;
Ref<CrossPoolManager> AllReferencesManager::CROSS_POOL_MANAGER;
Ref<Particles_Manager> AllReferencesManager::PARTICLES_MANAGER;
Ref<Ui_Manager> AllReferencesManager::UI_MANAGER;

namespace {

// Fills `ref` from the object tagged `tag` when it is empty (never set, or its manager is gone).
template <class T>
void FillShared(Ref<T>& ref, World& world, std::string_view tag) {
    if (ref) return;
    if (GameObject* go = world.FindWithTag(tag)) ref = go->GetComponent<T>();
}

}  // namespace

void AllReferencesManager::ResetSharedReferences() {
    GAME_CONTROLLER.Reset();
    CROSS_POOL_MANAGER.Reset();
    PARTICLES_MANAGER.Reset();
    UI_MANAGER.Reset();
}

void AllReferencesManager::Awake() {
    GameObject& go = gameObject();
    thisTR = &go.transform();
    thisRB = go.GetComponent<Rigidbody>();
    botMovement = go.GetComponent<BotMovement>();
    humanMovement = go.GetComponent<HumanMovement>();
    botAttack = go.GetComponent<BotAttack>();
    // The movement may have woken before this hub existed.
    if (BotMovement* m = botMovement.Get(); m && !m->referencesManager) m->referencesManager = this;

    // AudioBattleManager joins this list with its subsystem.
    FillShared(GAME_CONTROLLER, world(), "GameController");
    FillShared(CROSS_POOL_MANAGER, world(), "CrossPoolManager");
    FillShared(PARTICLES_MANAGER, world(), "Particles_Manager");
    FillShared(UI_MANAGER, world(), "Ui_Manager");
}

void AllReferencesManager::InitializeStats(const StatsFinal& stats, int32_t statLevel) {
    level = statLevel;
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
    // The animation driver's speed multipliers are set here once the drivers exist.
}

void AllReferencesManager::InitializeWeapons() {
    // The dispatcher's InitWeapons(isPlayer) and the crash detector's set-up are called here once
    // the attack dispatch and ramming exist.
}

void AllReferencesManager::InitiazeMovement(Rigidbody* rb, Transform* tr, float runSpeed, float walkSpeed,
                                            float rotateSpeed) {
    // Every present ground movement kind is initialised here once the kinds have behaviour.
}

void AllReferencesManager::Move(MovementState state) {
    // The first present ground movement kind's Move(state) once the kinds have behaviour.
}

void AllReferencesManager::RotateToTarget(Vector3 position) {
    // The first present ground movement kind's RotateToTarget(position) once they have behaviour.
}

void AllReferencesManager::Animate() {
    // The first present animation driver's Animate() once the drivers exist.
}

void AllReferencesManager::Die(Vector3 fromPosition, float force) {
    // Every ragdoll's Die(fromPosition, force) comes first once ragdolls exist.
    StopWeaponSideEffects();
    // Then the explosive weapon's StopEverything() once explosive weapons exist.
}

void AllReferencesManager::StopWeaponSideEffects() {
    // weaponSideEffects->StopEverything() once side effects exist.
}

void AllReferencesManager::ResetEverything() {
    // Ragdolls, flight and the ground movement are reset here once they exist.
    ResetAnimator();
}

void AllReferencesManager::DisableAnimators() {
    // The machine or chariot animation driver's DisableAnimators() once the drivers exist.
}

void AllReferencesManager::ResetAnimator() {
    // The first present animation driver's ResetEverything() once the drivers exist.
}

void AllReferencesManager::PlayAttackParticle(int i) {}
void AllReferencesManager::PlayAttackAudio() { PlayAttackAudio(0); }
void AllReferencesManager::PlayAttackAudio(int id) {}
void AllReferencesManager::PlayAttackCameraShake() {}

void AllReferencesManager::StartFlying() {
    // The flight executor's Begin() once flying exists.
}

void AllReferencesManager::FlyBegan() {
    // detectGroundTarget->Begin(isPlayer) once the detector exists.
    if (BotMovement* m = botMovement.Get(); m && !m->thisColliders.empty())
        if (Collider* body = m->thisColliders.front().Get()) body->SetEnabled(false);
    if (GameObject* shadow = fly_shadow.Get()) shadow->SetActive(false);
}

void AllReferencesManager::FlyEnded() {
    // detectGroundTarget->Stop() once the detector exists.
    if (BotMovement* m = botMovement.Get()) {
        m->StopFlying();
        if (!m->thisColliders.empty())
            if (Collider* body = m->thisColliders.front().Get()) body->SetEnabled(true);
    }
    if (GameObject* shadow = fly_shadow.Get()) shadow->SetActive(true);
}

void AllReferencesManager::Attacked() {
    if (BotMovement* m = botMovement.Get()) m->Attacked();
}

void AllReferencesManager::Crashed() {
    // The wheeled movement's Attacked() once wheeled movement exists.
}

bool AllReferencesManager::IsRanged() const {
    // No wheeled movement exists yet, so a first ranged weapon alone decides.
    const BotAttack* a = botAttack.Get();
    return a != nullptr && static_cast<bool>(a->weaponRanged);
}

bool AllReferencesManager::IsStationary() const {
    const HumanMovement* h = humanMovement.Get();
    return h != nullptr && h->isStationary;
}

bool AllReferencesManager::IsPlayer() const {
    const BotMovement* m = botMovement.Get();
    return m != nullptr && m->isPlayer;
}

BotMovement* AllReferencesManager::GetTargetEnemy() const {
    const BotMovement* m = botMovement.Get();
    return m ? m->targetEnemy.Get() : nullptr;
}

float AllReferencesManager::GetForce() const {
    const BotAttack* a = botAttack.Get();
    return a ? a->force : 0.0f;
}

void AllReferencesManager::PauseWeaponEffectAudio(bool pause) {
    // weaponSideEffects->PauseSound(pause) once side effects exist.
}

}  // namespace rf
