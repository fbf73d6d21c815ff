/*
 * Carries a ball from launch to hiding by means of a few flags. Begin makes it live and throws it
 * at the stored speed, so InitStats has to come first. Update and OnCollisionStart then compete to
 * start the DelayStop countdown, which ends in Stop. Stop marks the ball dead and leaves shrinking
 * and hiding to the tween manager; ResetEverything cuts that short.
 */
#include "weapons/Bullet_Cannon.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenManager.h"
#include "units/BotMovement.h"
#include "weapons/ProjectileHits.h"

namespace rf {

void Bullet_Cannon::Awake() {
    GameObject& go = gameObject();
    thisRB = go.GetComponent<Rigidbody>();
    thisTR = &go.transform();
    thisSphereCol = go.GetComponent<SphereCollider>();
    thisBocCol = go.GetComponent<BoxCollider>();
}

void Bullet_Cannon::InitStats(float damageValue, float speedValue, float forceValue) {
    damage = damageValue;
    speed = speedValue;
    force = forceValue;
}

void Bullet_Cannon::InitBot(Transform* parent, bool isPlayerSide) {
    thisParent = parent;
    isPlayer = isPlayerSide;
    // A negative layer means the name is unknown, and the object then stays on the layer it has.
    if (const int layer = projectile::WeaponLayer(isPlayerSide); layer >= 0) gameObject().SetLayer(layer);
}

void Bullet_Cannon::Begin() {
    Rigidbody* rb = thisRB.Get();
    startRot = rb ? rb->rotation() : transform().rotation();
    delayStopStarted = false;
    grounded = false;
    // The sphere wins when both volumes exist, and the box is then left as it was.
    if (SphereCollider* sphere = thisSphereCol.Get()) sphere->SetEnabled(true);
    else if (BoxCollider* box = thisBocCol.Get()) box->SetEnabled(true);
    stoped = false;
    if (rb != nullptr) rb->SetVelocity(startRot * Vector3::Forward() * speed);
}

void Bullet_Cannon::Update() {
    if (stoped || delayStopStarted) return;
    const float height = transform().position().y;
    // Without a body this is 0, which counts as no longer rising, so the countdown starts on the
    // first check.
    const float rising = thisRB ? thisRB->velocity().y : 0.0f;
    if (height < kLostHeight || rising <= 0.1f) StartDelayStop();
}

void Bullet_Cannon::FixedUpdate() {
    if (!dontRotate) return;
    if (Rigidbody* rb = thisRB.Get()) rb->SetRotation(startRot);
}

void Bullet_Cannon::OnCollisionStart(const Collision& collision) {
    // Tests the dead flag rather than the countdown, so a ball already counting down still hurts
    // what it rolls into.
    if (grounded) return;
    const GameObject& other = collision.gameObject();
    if (other.CompareTag("Player")) {
        BotMovement* enemy = projectile::EnemyHit(other, thisParent.Get(), isPlayer);
        if (enemy == nullptr) return;
        // Not stopped: a rolling ball may hurt more enemies.
        enemy->ReceiveDamage(damage, projectile::BlowOrigin(thisParent, transform().position()), force);
    } else if (other.CompareTag("Ground") && !delayStopStarted) {
        // The flag test above keeps later bounces from starting the countdown again and prolonging
        // the ball's life.
        StartDelayStop();
    }
}

void Bullet_Cannon::StartDelayStop() { StartRoutine("DelayStop", DelayStop()); }

Routine Bullet_Cannon::DelayStop() {
    delayStopStarted = true;
    co_await WaitSeconds{delayStopTime};
    Stop();
}

void Bullet_Cannon::Stop() {
    // Stop can also be called directly while a countdown is pending; cancelling it keeps Stop from
    // running a second time.
    StopRoutine("DelayStop");
    grounded = true;
    stoped = true;
    GameObject* go = &gameObject();
    world().system<TweenManager>()
        .Scale(transform(), 0.0f, kShrinkDuration)
        .SetDelay(kShrinkDelay)
        .SetEase(Ease::Linear)
        .OnComplete([go] { go->SetActive(false); });
}

void Bullet_Cannon::ResetEverything() {
    delayStopStarted = false;
    grounded = false;
    stoped = true;
    // A shrink still waiting or running would otherwise go on and hide the ball after its next
    // launch. The scale reached so far is not restored here.
    world().system<TweenManager>().Kill(&transform());
    gameObject().SetActive(false);
}

}  // namespace rf
