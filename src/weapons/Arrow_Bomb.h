#pragma once
// The fire ball: a pooled projectile that flies like an arrow, moved every frame (`speed` × frame
// time along its nose, the nose turning down by `rotateDir` × `rotateSpeed` × frame time degrees),
// and explodes on its first contact with a living enemy unit or "Ground", or at height 0 (friends,
// corpses and "Barrier" are passed). The blast searches the volumes within `explosionRadius` on
// the enemy side's unit layers (`bot2Layer` for a blue ball, `bot1Layer` for a red one) into a
// buffer whose capacity is the shot's penetration, so one blast hurts at most that many volumes,
// each returned "Player" volume of a living registered unit once, with no side test: the layers
// decide who can be reached. The spent ball stays shown for `explosionTime` seconds (its blast
// effect) and then hides (back to its pool). Its volume stays on: later contacts do nothing.
//
// Timed routine "DelayStop": the wait between the blast and hiding.
#include <cstdint>
#include <vector>

#include "audio/AudioBattleType.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class BoxCollider;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class Transform;

class Arrow_Bomb : public Behaviour<Arrow_Bomb> {
public:
    // Blast buffer capacity of a new copy, before its first launch sets the shot's penetration.
    static constexpr int32_t kDefaultBlastCapacity = 15;

    float rotateSpeed = 1.0f;         // degrees per second the nose drops
    float explosionRadius = 5.0f;     // radius of the blast
    float explosionTime = 0.5f;       // seconds the spent ball stays shown
    uint32_t bot1Layer = 0;           // layers a red ball's blast searches; 0: "Bot" (blue units)
    uint32_t bot2Layer = 0;           // layers a blue ball's blast searches; 0: "Bot2" (red units)
    Ref<ParticleSystem> explosionParticle;  // the blast effect, may be none
    Ref<GameObject> bombParent;       // the visible ball, hidden at the blast; may be none
    AudioBattleType audioType = AudioBattleType::NOTHING;  // only FIRE_EXPLOSION sounds
    bool exploded = false;
    float force = 5.0f;
    float damage = 10.0f;
    float speed = 1.0f;
    bool isPlayer = false;            // shooter's side (true blue)
    Ref<Rigidbody> thisRB;
    Ref<Transform> thisTR;
    Vector3 rotateDir;                // turn axis fixed at launch
    Ref<Transform> thisParent;        // shooter's root: never triggers the blast
    Ref<BoxCollider> boxColl;         // the trigger volume (the box when there is one)
    Ref<SphereCollider> sphereColl;
    bool stoped = true;               // not flying
    // Blast search buffer; its size is the most volumes one blast reaches. Its storage only
    // grows, so relaunching allocates nothing once the largest penetration was seen.
    std::vector<Collider*> explosionColliders = std::vector<Collider*>(kDefaultBlastCapacity, nullptr);
    int32_t explosionCount = 0;       // volumes the last blast found (diagnostics)

    // Finds the body, transform and volumes.
    void Awake() override;

    // Stores the shot's damage, speed and push, and sizes the blast buffer to `penetration`
    // (none below 0).
    void InitStats(float damageValue, float speedValue, float forceValue, int32_t penetration);
    // Stores the shooter and side and puts the ball on its side's weapon layer.
    void InitBot(Transform* parent, bool isPlayerSide);
    // Launches along the current nose direction and shows the visible ball.
    void Begin();
    // The blast, once per launch (see the class comment).
    void Explode();
    // Ends the wait and hides (back to the pool).
    void Stop();
    // The same as Stop.
    void ResetEverything() { Stop(); }
    // Switches the box volume if there is one, otherwise the sphere.
    void EnableCollider(bool enable);

    // One frame of flight.
    void Update() override;
    // Explodes on a living enemy or the ground.
    void OnTriggerStart(Collider& other) override;

private:
    Routine DelayStop();
    void PlayBlastEffectAndSound(Vector3 at);
};

}  // namespace rf
