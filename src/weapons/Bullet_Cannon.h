#pragma once
// A heavy physics projectile: cannon and organ-gun balls, catapult stones, ballista spears and
// javelins. It is thrown with a velocity along its nose and then left to the physics engine, so
// it falls, bounces and rolls. While live, every living enemy unit its solid volume bumps into is
// hurt (the ball rolls on and may hurt more). It goes dead `delayStopTime` seconds after it starts
// to fall (vertical speed 0.1 or less, checked every frame; at once for a ball thrown level or
// downward) or touches "Ground", whichever comes first; a dead ball still pushes bodies but hurts
// nobody, stays shown for 2 s, shrinks to nothing in 0.5 s and hides (back to its pool).
//
// Timed routine "DelayStop": the countdown to going dead.
#include <cstdint>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class BoxCollider;
class Rigidbody;
class SphereCollider;
class Transform;

class Bullet_Cannon : public Behaviour<Bullet_Cannon> {
public:
    // How long a dead ball stays shown before shrinking, and how long the shrink takes.
    static constexpr float kShrinkDelay = 2.0f;
    static constexpr float kShrinkDuration = 0.5f;
    // Height below which a live ball starts its countdown whatever its speed.
    static constexpr float kLostHeight = -50.0f;

    float force = 5.0f;
    float damage = 10.0f;             // health taken from each enemy bumped
    float speed = 1.0f;               // launch speed
    bool isPlayer = false;            // shooter's side (true blue)
    Ref<Transform> thisParent;        // shooter's root: never hit, where blows come from
    Ref<SphereCollider> thisSphereCol;  // the solid volume used when present
    Ref<BoxCollider> thisBocCol;        // used when there is no sphere
    Quaternion startRot;              // body rotation at launch
    Ref<Transform> thisTR;
    Ref<Rigidbody> thisRB;
    bool dontRotate = false;          // holds the launch rotation in flight (spears)
    bool grounded = false;            // dead: contacts no longer hurt
    bool stoped = true;               // not live
    float delayStopTime = 1.0f;       // seconds live after it starts to fall or lands
    bool delayStopStarted = false;    // the countdown has begun

    // Finds the body, transform and volumes.
    void Awake() override;

    // Stores the shot's damage, speed and push.
    void InitStats(float damageValue, float speedValue, float forceValue);
    // Stores the shooter and side and puts the ball on its side's weapon layer.
    void InitBot(Transform* parent, bool isPlayerSide);
    // Throws the ball along its nose at `speed`.
    void Begin();
    // Goes dead and shrinks away.
    void Stop();
    // At once back to the pool's state: hidden, not live, no countdown, no shrink.
    void ResetEverything();

    // Starts the countdown once the ball stops rising.
    void Update() override;
    // Holds the launch rotation for balls that must not turn.
    void FixedUpdate() override;
    // Hurts enemies while live; the ground starts the countdown.
    void OnCollisionStart(const Collision& collision) override;

private:
    Routine DelayStop();
    void StartDelayStop();
};

}  // namespace rf
