/*
 * Moves a bullet every frame and stops it at a contact that counts or at height 0. Stats, side,
 * position and aim have to be set before Begin, which computes the turn axis once from the nose at
 * that moment. Before Begin and after Stop, the stoped flag keeps Update from moving it.
 */
#include "weapons/Bullet.h"

#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "units/BotMovement.h"
#include "weapons/ProjectileHits.h"

namespace rf {

void Bullet::Awake() {
    thisTR = &transform();
    thisCol = gameObject().GetComponent<BoxCollider>();
}

void Bullet::InitStats(float damageValue, float speedValue, float forceValue) {
    damage = damageValue;
    speed = speedValue;
    force = forceValue;
}

void Bullet::InitBot(Transform* parent, bool isPlayerSide) {
    thisParent = parent;
    isPlayer = isPlayerSide;
    if (const int layer = projectile::WeaponLayer(isPlayerSide); layer >= 0) gameObject().SetLayer(layer);
}

void Bullet::Begin() {
    // A level nose along (0, 0, 1) gives the axis (1, 0, 0); a vertical nose gives a zero axis and
    // no turn.
    rotateDir = -Vector3::Cross(transform().forward(), Vector3::Up()).Normalized();
    if (BoxCollider* box = thisCol.Get()) box->SetEnabled(true);
    stoped = false;
}

void Bullet::Stop() {
    stoped = true;
    gameObject().SetActive(false);
}

void Bullet::Update() {
    if (stoped) return;
    Transform& t = transform();
    const Vector3 position = t.position();
    if (position.y <= 0.0f) {
        Stop();
        return;
    }
    const float dt = world().clock().deltaTime();
    const Quaternion rotation = t.rotation();
    // At speed 50 a frame of 0.02 seconds covers 1 metre, along the nose as it was before this
    // turn.
    t.SetPositionAndRotation(position + rotation * Vector3::Forward() * (speed * dt),
                             Quaternion::Euler(rotateDir * (rotateSpeed * dt)) * rotation);
}

void Bullet::OnTriggerStart(Collider& other) {
    const GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) {
        BotMovement* enemy = projectile::EnemyHit(go, thisParent.Get(), isPlayer);
        // A contact that yields no enemy leaves the bullet flying.
        if (enemy == nullptr) return;
        enemy->ReceiveDamage(damage, projectile::BlowOrigin(thisParent, transform().position()), force);
        Stop();
    } else if (go.CompareTag("Ground") || go.CompareTag("Barrier")) {
        Stop();
    }
}

}  // namespace rf
