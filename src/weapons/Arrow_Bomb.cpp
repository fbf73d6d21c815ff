/*
 * Flies a fire ball frame by frame and ends the flight in one area blast. InitStats sizes the
 * search buffer and InitBot sets the side, so both belong before the flight; Begin then clears the
 * exploded and stoped flags. Update and OnTriggerStart both end the flight through Explode, which
 * deals the damage, hides the visible ball and starts the DelayStop wait. The whole object is
 * hidden only after that wait or by a direct call to Stop.
 */
#include "weapons/Arrow_Bomb.h"

#include "audio/AudioBattleManager.h"
#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/SphereCollider.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "weapons/ProjectileHits.h"
#include "units/SharedManagers.h"

namespace rf {

void Arrow_Bomb::Awake() {
    GameObject& go = gameObject();
    thisRB = go.GetComponent<Rigidbody>();
    thisTR = &go.transform();
    boxColl = go.GetComponent<BoxCollider>();
    sphereColl = go.GetComponent<SphereCollider>();
    // Unset masks mean the enemy side's unit layer.
    if (bot1Layer == 0) bot1Layer = LayerMask::GetMask("Bot");
    if (bot2Layer == 0) bot2Layer = LayerMask::GetMask("Bot2");
}

void Arrow_Bomb::InitStats(float damageValue, float speedValue, float forceValue, int32_t penetration) {
    damage = damageValue;
    speed = speedValue;
    force = forceValue;
    // Every slot is reset to null and the size becomes the blast's limit: penetration 3 gives
    // three slots, while 0 or -2 gives none, and such a ball explodes without hurting anyone.
    explosionColliders.assign(static_cast<std::size_t>(penetration > 0 ? penetration : 0), nullptr);
}

void Arrow_Bomb::InitBot(Transform* parent, bool isPlayerSide) {
    thisParent = parent;
    isPlayer = isPlayerSide;
    if (const int layer = projectile::WeaponLayer(isPlayerSide); layer >= 0) gameObject().SetLayer(layer);
}

void Arrow_Bomb::Begin() {
    rotateDir = -Vector3::Cross(transform().forward(), Vector3::Up()).Normalized();
    EnableCollider(true);
    exploded = false;
    stoped = false;
    if (GameObject* ball = bombParent.Get()) ball->SetActive(true);
}

void Arrow_Bomb::EnableCollider(bool enable) {
    if (BoxCollider* box = boxColl.Get()) box->SetEnabled(enable);
    else if (SphereCollider* sphere = sphereColl.Get()) sphere->SetEnabled(enable);
}

void Arrow_Bomb::Update() {
    if (stoped) return;
    Transform& t = transform();
    const Vector3 position = t.position();
    if (position.y <= 0.0f) {
        Explode();
        return;
    }
    const float dt = world().clock().deltaTime();
    const Quaternion rotation = t.rotation();
    t.SetPositionAndRotation(position + rotation * Vector3::Forward() * (speed * dt),
                             Quaternion::Euler(rotateDir * (rotateSpeed * dt)) * rotation);
}

void Arrow_Bomb::OnTriggerStart(Collider& other) {
    const GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) {
        // The touched unit takes no damage here; it is hurt only if the blast search finds it.
        if (projectile::EnemyHit(go, thisParent.Get(), isPlayer) != nullptr) Explode();
    } else if (go.CompareTag("Ground")) {
        Explode();
    }
}

void Arrow_Bomb::Explode() {
    // Two contacts in one step, or a contact during the wait, would otherwise deal the damage
    // twice.
    if (exploded) return;
    exploded = true;
    const Vector3 at = transform().position();
    const int capacity = static_cast<int>(explosionColliders.size());
    explosionCount = capacity > 0 ? world().system<PhysicsWorld>().OverlapSphere(
                                        at, explosionRadius, explosionColliders.data(), capacity,
                                        isPlayer ? bot2Layer : bot1Layer)
                                  : 0;
    // Slots past explosionCount hold nothing from this search and may be null, so the loop must
    // not run to the buffer's size.
    for (int i = 0; i < explosionCount; ++i)
        if (BotMovement* unit = projectile::LivingUnitHit(explosionColliders[static_cast<std::size_t>(i)]->gameObject()))
            unit->ReceiveDamage(damage, at, force);
    PlayBlastEffectAndSound(at);
    if (GameObject* ball = bombParent.Get()) ball->SetActive(false);
    // Update does nothing from here on, so the object stays where it exploded during the wait.
    stoped = true;
    StartRoutine("DelayStop", DelayStop());
}

void Arrow_Bomb::PlayBlastEffectAndSound(Vector3 at) {
    if (ParticleSystem* effect = explosionParticle.Get()) effect->Play();
    if (audioType != AudioBattleType::FIRE_EXPLOSION) return;
    if (AudioBattleManager* sounds = world().system<SharedManagers>().audioBattleManager.Get()) sounds->PlayAudio_FireExplosion(at);
}

Routine Arrow_Bomb::DelayStop() {
    co_await WaitSeconds{explosionTime};
    Stop();
}

void Arrow_Bomb::Stop() {
    // Cancels a wait that is still running, as when a pool reset stops a ball just after its
    // blast, so that the old wait can't hide the copy once it is launched again.
    StopRoutine("DelayStop");
    gameObject().SetActive(false);
}

}  // namespace rf
