/*
 * Delays a blast, then applies it in one pass. Attack starts the Explode_CR wait, which ends in
 * Explode; StopEverything cancels the wait and blasts at once unless the weapon has exploded.
 * Explode searches for volumes, hurts their units, kills the carrier if so set, and then plays the
 * effects. The exploded flag links these paths, and InitBot clears it.
 */
#include "weapons/WeaponExplosion.h"

#include <algorithm>

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
constexpr const char* kExplodeRoutine = "Explode_CR";
}  // namespace

void WeaponExplosion::Awake() { referencesManager = gameObject().GetComponent<AllReferencesManager>(); }

void WeaponExplosion::InitStats(float damageValue, float forceValue) {
    damage = damageValue;
    force = forceValue;
    // The buffer's size is the limit on volumes per blast; a negative penetration gives an empty
    // one.
    explosionColliders.assign(static_cast<std::size_t>(std::max(0, penetration)), nullptr);
}

void WeaponExplosion::InitBot(AllReferencesManager* manager, Transform* parent, bool isPlayerSide) {
    referencesManager = manager;
    isPlayer = isPlayerSide;
    if (GameObject* bomb = bombParent.Get()) bomb->SetActive(true);
    exploded = false;
}

void WeaponExplosion::Attack() {
    if (exploded) return;
    StartRoutine(kExplodeRoutine, Explode_CR());
}

Routine WeaponExplosion::Explode_CR() {
    co_await WaitSeconds{explosionWait};
    Explode();
}

void WeaponExplosion::Explode() {
    // Marked first: the carrier's death below stops everything, which must not blast again.
    if (dieFromExplosion) exploded = true;
    const Vector3 center = transform().position();
    AllReferencesManager* hub = referencesManager.Get();

    // A buffer made for another penetration (stats never given) is fitted once.
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, penetration));
    if (explosionColliders.size() != capacity) explosionColliders.assign(capacity, nullptr);
    const uint32_t mask = isPlayer ? bot2Layer.value : bot1Layer.value;
    // With no capacity the search is skipped and nobody is hurt, but the rest of the blast still
    // takes place.
    const int found = capacity == 0 ? 0
                                    : world().system<PhysicsWorld>().OverlapSphere(
                                          center, explosionRadius, explosionColliders.data(), static_cast<int>(capacity), mask);
    if (GameController* gc = world().system<SharedManagers>().gameController.Get()) {
        for (int i = 0; i < found; ++i) {
            Collider* c = explosionColliders[static_cast<std::size_t>(i)];
            // A unit hurt earlier in this loop may have switched volumes off, never destroyed them.
            if (c == nullptr || !c->gameObject().CompareTag("Player")) continue;
            BotMovement* victim = gc->GetBotMovement(c->gameObject().name());
            // Death is tested again for each volume. A unit found through two volumes takes damage
            // twice, 20 in all at 10 a blow, unless the first blow kills it.
            if (victim != nullptr && !victim->isDead) victim->ReceiveDamage(damage, center, force);
        }
    }

    if (dieFromExplosion && hub != nullptr) {
        BotMovement* carrier = hub->botMovement.Get();
        // The carrier may already be dead, either killed before the blast or caught in its own
        // search, and must not die twice. The point passed lies one forward vector ahead of the
        // centre.
        if (carrier != nullptr && !carrier->isDead) carrier->Die(center + transform().forward(), force);
    }
    if (hub != nullptr) {
        hub->PlayAttackCameraShake();
        if (attackSoundID == -1) hub->PlayAttackAudio();
        else hub->PlayAttackAudio(attackSoundID);
    }
    // The blue effect needs both a blue carrier and an effect of its own; otherwise the common one
    // is used.
    ParticleSystem* effect = isPlayer && explosionParticlePlayer ? explosionParticlePlayer.Get() : explosionParticle.Get();
    if (effect != nullptr) effect->Play();
    if (GameObject* bomb = bombParent.Get()) bomb->SetActive(false);
}

void WeaponExplosion::StopEverything() {
    // Cancelled before blasting, so that the pending wait cannot add another blast. This matters
    // without dieFromExplosion, where exploded stays false.
    StopRoutine(kExplodeRoutine);
    if (!exploded) Explode();
}

void WeaponExplosion::ResetEverything() {
    // A blast pending from the last battle must not go off in the next one.
    StopRoutine(kExplodeRoutine);
    if (GameObject* bomb = bombParent.Get()) bomb->SetActive(true);
}

}  // namespace rf
