#pragma once
// A bullet: a pooled projectile of guns and machine guns. It flies like an arrow (straight along
// its nose at a constant speed, the nose turning slowly down) but moves its transform every frame,
// by `speed` × frame time, turning `rotateDir` × `rotateSpeed` × frame time degrees. Its box
// trigger volume stops it on the first living enemy it hurts, on "Ground" and on "Barrier"; it
// also stops at height 0. Stopping hides the object (back to the pool).
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class BoxCollider;
class Collider;
class Transform;

class Bullet : public Behaviour<Bullet> {
public:
    float rotateSpeed = 1.0f;     // degrees per second the nose drops
    float force = 5.0f;
    float damage = 10.0f;
    float speed = 1.0f;           // metres per second, set at launch
    bool isPlayer = false;        // shooter's side (true blue)
    Ref<Transform> thisTR;
    Vector3 rotateDir;            // turn axis fixed at launch: the horizontal right of the nose
    Ref<Transform> thisParent;    // shooter's root: never hit, where blows come from
    Ref<BoxCollider> thisCol;     // the trigger volume
    bool stoped = true;           // not flying

    // Finds the transform and the box volume.
    void Awake() override;

    // Stores the shot's damage, speed and push.
    void InitStats(float damageValue, float speedValue, float forceValue);
    // Stores the shooter and side and puts the bullet on its side's weapon layer.
    void InitBot(Transform* parent, bool isPlayerSide);
    // Launches along the current nose direction.
    void Begin();
    // Stops and hides (back to the pool).
    void Stop();
    // The same as Stop.
    void ResetEverything() { Stop(); }

    // One frame of flight.
    void Update() override;
    // Hits and stops (see the class comment).
    void OnTriggerStart(Collider& other) override;
};

}  // namespace rf
