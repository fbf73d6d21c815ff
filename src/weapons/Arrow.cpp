/*
 * Flies a pooled arrow in physics steps and turns its contacts into damage or a stop. The object
 * must be placed and aimed, and given its data by InitStats and InitBot, before Begin, which takes
 * the turn axis from the current nose direction. From then on FixedUpdate moves it and
 * OnTriggerStart handles contacts until Stop hides it.
 */
#include "weapons/Arrow.h"

#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "units/BotMovement.h"
#include "weapons/ProjectileHits.h"

namespace rf {

void Arrow::Awake() {
    GameObject& go = gameObject();
    thisRB = go.GetComponent<Rigidbody>();
    thisTR = &go.transform();
    boxColl = go.GetComponent<BoxCollider>();
    sphereColl = go.GetComponent<SphereCollider>();
}

void Arrow::InitStats(float damageValue, float speedValue, float forceValue) {
    damage = damageValue;
    speed = speedValue;
    force = forceValue;
}

void Arrow::InitBot(Transform* parent, bool isPlayerSide) {
    thisParent = parent;
    isPlayer = isPlayerSide;
    // A negative layer leaves the object on the layer it already has.
    if (const int layer = projectile::WeaponLayer(isPlayerSide); layer >= 0) gameObject().SetLayer(layer);
}

void Arrow::Begin() {
    // Turning about the nose's horizontal right lowers the nose; a nose straight up or down has
    // no such axis (zero vector) and never turns.
    rotateDir = -Vector3::Cross(transform().forward(), Vector3::Up()).Normalized();
    EnableCollider(true);
    stoped = false;
}

void Arrow::Stop() {
    stoped = true;
    gameObject().SetActive(false);
}

void Arrow::EnableCollider(bool enable) {
    if (BoxCollider* box = boxColl.Get()) box->SetEnabled(enable);
    else if (SphereCollider* sphere = sphereColl.Get()) sphere->SetEnabled(enable);
}

void Arrow::FixedUpdate() {
    if (stoped) return;
    Rigidbody* rb = thisRB.Get();
    const Vector3 position = rb ? rb->position() : transform().position();
    // Height is tested before the move, so a step that ends below 0 is caught on the next one.
    if (position.y <= 0.0f) {
        Stop();
        return;
    }
    const Quaternion rotation = rb ? rb->rotation() : transform().rotation();
    // With speed 20 the arrow advances 20 × 0.05 = 1 unit per step, along the nose as it was
    // before this step's turn.
    const Vector3 next = position + rotation * Vector3::Forward() * (speed * kStepFactor);
    // The turn is multiplied on the left because rotateDir is a world-space axis.
    const Quaternion turned = Quaternion::Euler(rotateDir * (rotateSpeed * kStepFactor)) * rotation;
    if (rb != nullptr) {
        rb->MovePosition(next);
        rb->MoveRotation(turned);
    } else {
        transform().SetPositionAndRotation(next, turned);
    }
}

void Arrow::OnTriggerStart(Collider& other) {
    const GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) {
        BotMovement* enemy = projectile::EnemyHit(go, thisParent.Get(), isPlayer);
        if (enemy == nullptr) return;
        enemy->ReceiveDamage(damage, projectile::BlowOrigin(thisParent, transform().position()), force);
        if (!isMultiTarget) Stop();
    } else if (go.CompareTag("Ground")) {
        Stop();
    }
}

}  // namespace rf
