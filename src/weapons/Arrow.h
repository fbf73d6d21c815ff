#pragma once
// An arrow-like pooled projectile (bow arrows, sentinel bolts, crossbow bolts, shuriken). It flies
// straight along its nose at a constant speed while the nose turns slowly downward, so its path
// bends toward the ground without gravity. It moves once per physics step by moving its own
// (kinematic) body: `speed` × 0.05 along its nose and a turn of `rotateDir` × `rotateSpeed` × 0.05
// degrees, a fixed factor whatever the length of the step.
//
// Contacts of its trigger volume: a living enemy unit is hurt (the blow comes from the shooter's
// position) and stops the arrow unless it is multi-target; "Ground" stops it; anything else,
// "Barrier" included, is passed through. It also stops at height 0. Stopping hides the object,
// which gives the copy back to its pool and ends the step's further contacts: a single-target
// arrow hurts at most one enemy, even when it touches two in one step.
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class BoxCollider;
class Collider;
class Rigidbody;
class SphereCollider;
class Transform;

class Arrow : public Behaviour<Arrow> {
public:
    // Part of the speed and nose turn applied per physics step.
    static constexpr float kStepFactor = 0.05f;

    float rotateSpeed = 1.0f;     // degrees the nose drops per step, over kStepFactor
    bool isMultiTarget = false;   // keeps flying after hurting an enemy
    float force = 5.0f;           // push passed with the damage
    float damage = 10.0f;         // health taken from an enemy hit
    float speed = 1.0f;           // set at launch
    bool isPlayer = false;        // shooter's side (true blue)
    Ref<Rigidbody> thisRB;
    Ref<Transform> thisTR;
    Vector3 rotateDir;            // turn axis fixed at launch: the horizontal right of the nose
    Ref<Transform> thisParent;    // shooter's root: never hit, where blows come from
    Ref<BoxCollider> boxColl;     // the trigger volume (the box when there is one)
    Ref<SphereCollider> sphereColl;
    bool stoped = true;           // not flying

    // Finds the body, transform and volumes.
    void Awake() override;

    // Stores the shot's damage, speed and push.
    void InitStats(float damageValue, float speedValue, float forceValue);
    // Stores the shooter and side and puts the arrow on its side's weapon layer.
    void InitBot(Transform* parent, bool isPlayerSide);
    // Launches along the current nose direction.
    void Begin();
    // Stops and hides (back to the pool).
    void Stop();
    // The same as Stop.
    void ResetEverything() { Stop(); }
    // Switches the box volume if there is one, otherwise the sphere.
    void EnableCollider(bool enable);

    // One step of flight.
    void FixedUpdate() override;
    // Hits and stops (see the class comment).
    void OnTriggerStart(Collider& other) override;
};

}  // namespace rf
