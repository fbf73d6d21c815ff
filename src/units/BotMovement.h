#pragma once
// A unit's movement state machine and health, on its root object. Each frame, while the battle
// runs, it takes its target from the battle controller, measures the distance and picks a
// MovementState; the ground movement turns the state into motion on each physics step and the
// animation driver into animation. It never starts attacks itself: it opens the attack window
// (ATTACK) once the unit's attack interval has passed since its last attack, and the attack
// animation's event stamps `lastTime_Attack`. ReceiveDamage is the only way a unit is hurt.
//
// Times are game-clock seconds; "now" is the current game time. A unit in FLY makes no
// decisions, keeps its target, cannot be hurt and keeps flying even after the battle ends.
#include <cstdint>
#include <vector>

#include "core/MovementState.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;
class BotInfo;
class CapsuleCollider;
class Collider;
class Rigidbody;
class Transform;

class BotMovement : public Behaviour<BotMovement> {
public:
    // A unit waits its interval times a scale drawn for each blow from the battle's random source,
    // uniform in [1 - attackWaitSpread, 1 + attackWaitSpread] (so the mean rate is the troop's),
    // and strikes its first blow no earlier than a reaction time in [0, kMaxReaction] after the
    // start. Without them two mirrored armies move and strike in lockstep and every such battle
    // ends alike; with them the seed decides who strikes first. The draws come from one stream in
    // creation order, independent and alike for both sides, so they favour no colour.
    static constexpr float kWaitSpread = 0.05f;
    static constexpr float kMaxReaction = 0.3f;

    // Reach of one attack variant.
    struct AttackDistance {
        float hitDitance = 0.0f;
    };

    Ref<Transform> headCamera;                 // head camera anchor, may be none
    float walkDistance = 5.0f;                 // walk (not run) within this distance of the target
    float hitDistance = 3.0f;                  // attack at or below this distance
    std::vector<AttackDistance> attackDistances;  // reaches of the attack variants, may be empty
    float timeBetweenAttacks = 0.0f;           // base attack interval (template)
    float lastTime_Attack = -100.0f;           // game time of the last attack
    float _timeBetweenAttacks = 0.0f;          // interval after the troop's attack speed
    float attackWaitSpread = kWaitSpread;      // the band the wait scales are drawn from
    float attackWaitScale = 1.0f;              // this blow's share of the interval (drawn per blow)
    float firstAttackAt = 0.0f;                // game time before which the unit does not strike
    float rotateSpeed = 10.0f;                 // turning speed handed to the ground movement
    bool canFly = false;
    bool keepKinematic = false;                // the body stays kinematic during the battle
    bool hasBigCollider = false;               // distances count from the big body's bounds
    Ref<CapsuleCollider> bigCollider;          // that big body
    float health = 100.0f;                     // full health
    float m_health = 100.0f;                   // current health
    float runSpeed = 10.0f;
    float walkSpeed = 5.0f;
    MovementState currentMovementState = MovementState::IDLE;
    Ref<BotInfo> thisBotInfo;                  // the unit's record (set by BotInfo::SetUp)
    Ref<BotMovement> targetEnemy;              // current target, refreshed every frame
    bool isPlayer = false;
    bool isDead = false;
    bool hasCameraOnHead = false;
    Ref<AllReferencesManager> referencesManager;
    float minTimeBetween_Fly = 5.0f;
    float maxTimeBetween_Fly = 30.0f;
    float timeBetween_Fly = 5.0f;              // pause before the next take-off
    float lastTime_Fly = -100.0f;              // the pause counts from here
    float distanceFromTarget = 0.0f;           // distance at the last decision
    std::vector<Ref<Collider>> thisColliders;  // volumes on the root object; the first is the body
    bool fallPending = false;                  // dead, the rest of the death waits for the step's contacts
    Vector3 deathFrom;                         // where the killing blow came from
    float deathForce = 0.0f;                   // and its strength

    // Creation: clocks reset, volumes and hub found, body kinematic.
    void Awake() override;
    // First frame: full health.
    void Start() override;
    // Per-frame decision (or standing while the battle is not running).
    void Update() override;
    // Per-physics-step movement and turning through the hub.
    void FixedUpdate() override;

    // (The battle runs or the unit flies) and the unit is alive.
    bool CanPlay() const;
    // Takes the nearest target from the battle controller.
    void RefreshTarget();
    // Picks the state from the take-off rule, the target's distance and the attack interval.
    void FindMovementState();
    // Hurts the unit; refused while it cannot play or flies. Health at or below 0 kills.
    void ReceiveDamage(float damage, Vector3 fromPosition, float force);
    // Kills the unit once: it is dead at once (no further blow hurts it), then it reports the
    // death, its weapons are disarmed, its volumes switched off and the ragdolls take over. Struck
    // down while a physics step delivers its contacts, it still lands every blow its weapons
    // struck in that step: the rest of its death waits until those contacts are delivered.
    void Die(Vector3 fromPosition, float force);
    // Start of the battle: weapons and movement set up, first take-off pause drawn in [0, 10],
    // the reaction time before the first blow drawn in [0, kMaxReaction] and the first blow's wait
    // scale drawn.
    void Begin();
    // Fresh for a battle: volumes on, body free (unless kept kinematic) and still, alive, full
    // health, no target, IDLE.
    void ResetVariables();
    // ResetVariables, then the hub's reset.
    void ResetEverything();
    // Kinematic body with zero velocities.
    void MakeKinematic();
    // Takes off: FLY, then the hub's flight executor.
    void StartFlying();
    // Ends a flight at once through the flight executor and the hub's FlyEnded (detector off,
    // body volume and shadow back), landing on the ground below.
    void StopFlying();
    // Back on the ground (the hub's FlyEnded): IDLE, next take-off pause drawn in
    // [minTimeBetween_Fly, maxTimeBetween_Fly] from now.
    void Landed();
    // Stamps the last attack time with now and draws the next wait's scale.
    void Attacked();
    // 1-based number of the last attack variant whose reach covers distanceFromTarget, 0 when
    // none does, -1 without variants.
    int32_t GetAttackID() const;
    // The point (x, z) of this unit that counts for distances to an enemy at `enemyPos`.
    Vector2 GetPosition(Vector3 enemyPos) const;

private:
    // The part of a death that waits for the step's contacts.
    void Fall();
    float Now() const;
    Rigidbody* Body() const;
};

}  // namespace rf
