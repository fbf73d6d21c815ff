/*
 * Runs a unit's decisions, health and death. Update picks the target and the state, FixedUpdate
 * turns that state into motion through the hub in `referencesManager`, and both stop at CanPlay.
 * Death comes in two halves: Die marks the unit at once and stores the blow, and Fall does the
 * rest after the physics contacts are delivered. Begin draws the random timings for a battle,
 * while ResetEverything brings a fallen unit back to a fresh state.
 */
#include "units/BotMovement.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotFly.h"
#include "units/BotInfo.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
// May return null, so callers check the result before using it.
GameController* Controller(const Component& c) { return c.world().system<SharedManagers>().gameController.Get(); }
}  // namespace

float BotMovement::Now() const { return world().clock().time(); }

// The hub's body comes first; the root's own component is the fallback when there is no hub or the
// hub has no body. The result can still be null.
Rigidbody* BotMovement::Body() const {
    if (const AllReferencesManager* hub = referencesManager.Get(); hub && hub->thisRB) return hub->thisRB.Get();
    return gameObject().GetComponent<Rigidbody>();
}

void BotMovement::Awake() {
    // A stamp far in the past lets an interval of up to 100 s count as elapsed already at game
    // time 0.
    lastTime_Attack = -100.0f;
    lastTime_Fly = -100.0f;
    thisColliders.clear();
    std::vector<Collider*> volumes;
    gameObject().GetComponents(volumes);
    for (Collider* c : volumes) thisColliders.emplace_back(c);
    // The hub must be looked up before MakeKinematic, since Body asks it first.
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
    MakeKinematic();
}

void BotMovement::Start() { m_health = health; }

bool BotMovement::CanPlay() const {
    const GameController* gc = Controller(*this);
    // FLY stands in for `canPlay`, which is what lets a flight continue after the battle stops;
    // `isDead` overrules both.
    return ((gc && gc->canPlay) || currentMovementState == MovementState::FLY) && !isDead;
}

void BotMovement::Update() {
    AllReferencesManager* hub = referencesManager.Get();
    if (CanPlay()) {
        if (currentMovementState != MovementState::FLY) {
            // The target has to be refreshed before the state is chosen, because FindMovementState
            // branches on `targetEnemy`.
            RefreshTarget();
            FindMovementState();
        }
        if (hub) hub->Animate();
    } else if (!isDead) {
        // While the battle is not running, living units stand.
        currentMovementState = MovementState::IDLE;
        if (hub) hub->Animate();
    }
}

void BotMovement::FixedUpdate() {
    if (!CanPlay()) return;
    AllReferencesManager* hub = referencesManager.Get();
    if (hub == nullptr) return;
    // Move comes before the target check, so a unit without a target still advances or stands as
    // its state says; only the turning needs a target.
    hub->Move(currentMovementState);
    const BotMovement* target = targetEnemy.Get();
    if (target == nullptr || currentMovementState == MovementState::FLY) return;
    const AllReferencesManager* targetHub = target->referencesManager.Get();
    // The physics body's position is preferred for aiming the turn; the transform serves when the
    // target has no hub or no body.
    const Rigidbody* body = targetHub ? targetHub->thisRB.Get() : nullptr;
    hub->RotateToTarget(body ? body->position() : target->transform().position());
}

void BotMovement::RefreshTarget() {
    const GameController* gc = Controller(*this);
    BotInfo* target = gc ? gc->GetNearestTarget(thisBotInfo.Get()) : nullptr;
    // Without a target the reference is cleared, which sends FindMovementState to its last branch.
    targetEnemy = target ? target->movement() : nullptr;
}

void BotMovement::FindMovementState() {
    const GameController* gc = Controller(*this);
    // Take-off needs the pause to be over, at least 10 living units on the other side and at least
    // 11 on the unit's own. It is tested before the target, so a unit can take off with no target
    // at all.
    if (canFly && gc && Now() - lastTime_Fly >= timeBetween_Fly && gc->GetLivingBots(!isPlayer) >= 10 &&
        gc->GetLivingBots(isPlayer) >= 11) {
        StartFlying();
        return;
    }

    const BotMovement* target = targetEnemy.Get();
    BotInfo* info = thisBotInfo.Get();
    if (target != nullptr && info != nullptr && info->closestEnemy) {
        // CalculateDistance has to run first; the next line reads the `distance` it leaves in the
        // record.
        info->closestEnemy->CalculateDistance();
        distanceFromTarget = info->closestEnemy->distance;
        // With hitDistance 3 and walkDistance 5, a target at 2.5 is attacked or waited for, one at
        // 4 is walked to and one at 8 is run to. A flying target cannot be hurt, so at 2.5 the
        // unit keeps walking instead of striking.
        if (distanceFromTarget <= hitDistance && target->currentMovementState != MovementState::FLY) {
            // Both waits must be over. An interval of 2 s with a scale of 1.05 means 2.1 s since
            // the last attack. The window stays open frame after frame until Attacked stamps a new
            // time.
            const bool ready =
                Now() >= firstAttackAt && Now() - lastTime_Attack >= _timeBetweenAttacks * attackWaitScale;
            currentMovementState = ready ? MovementState::ATTACK : MovementState::IDLE;
        } else {
            currentMovementState = distanceFromTarget <= walkDistance ? MovementState::MOVE_FORWARD : MovementState::RUN;
        }
        return;
    }

    const AllReferencesManager* hub = referencesManager.Get();
    // With nobody to fight, ranged units hold their place and the others advance. A walkDistance
    // of 0 marks a unit that never walks here, so it runs.
    if (hub && hub->IsRanged()) currentMovementState = MovementState::IDLE;
    else currentMovementState = walkDistance > 0.0f ? MovementState::MOVE_FORWARD : MovementState::RUN;
}

void BotMovement::ReceiveDamage(float damage, Vector3 fromPosition, float force) {
    // CanPlay is false once `isDead` is set, so further blows in the same step change nothing.
    if (!CanPlay() || currentMovementState == MovementState::FLY) return;
    m_health -= damage;
    if (m_health <= 0.0f) Die(fromPosition, force);
}

void BotMovement::Die(Vector3 fromPosition, float force) {
    if (isDead) return;
    isDead = true;
    hasCameraOnHead = false;
    currentMovementState = MovementState::DEAD;
    // The blow is kept in fields because Fall runs later, when these arguments are gone. The flag
    // tells Fall that this death is still wanted.
    fallPending = true;
    deathFrom = fromPosition;
    deathForce = force;
    // Two units that strike each other in the same step both land their blows, whichever
    // contact comes first.
    world().system<PhysicsWorld>().AfterContacts(*this, [](Component& c) { static_cast<BotMovement&>(c).Fall(); });
}

void BotMovement::Fall() {
    if (!fallPending) return;  // the battle was reset in between
    fallPending = false;
    AllReferencesManager* hub = referencesManager.Get();
    // Update no longer animates a dead unit, so this call is what hands the DEAD state to the
    // animation.
    if (hub) hub->Animate();
    // A unit that dies in mid-swing drops the blows of later steps.
    if (BotAttack* attack = hub ? hub->botAttack.Get() : nullptr) {
        attack->Reset_Melee1();
        attack->Reset_Melee2();
    }
    if (GameController* gc = Controller(*this)) gc->BotDied(thisBotInfo.Get());
    // Volumes go off and the body turns kinematic before the hub's Die, so the root is out of the
    // way when the ragdoll takes over.
    for (const Ref<Collider>& c : thisColliders)
        if (Collider* volume = c.Get()) volume->SetEnabled(false);
    MakeKinematic();
    if (hub) hub->Die(deathFrom, deathForce);
}

void BotMovement::Begin() {
    if (AllReferencesManager* hub = referencesManager.Get()) {
        hub->InitializeWeapons();
        hub->InitiazeMovement(hub->thisRB.Get(), hub->thisTR.Get(), runSpeed, walkSpeed, rotateSpeed);
    }
    lastTime_Fly = Now();
    // The draws come from one stream shared by the battle, so adding, removing or reordering one
    // shifts the results of those that follow for the same seed.
    Random& random = world().random();
    timeBetween_Fly = random.Range(0.0f, 10.0f);
    firstAttackAt = Now() + random.Range(0.0f, kMaxReaction);
    // A spread of 0.05 gives scales from 0.95 to 1.05.
    attackWaitScale = random.Range(1.0f - attackWaitSpread, 1.0f + attackWaitSpread);
}

void BotMovement::ResetVariables() {
    for (const Ref<Collider>& c : thisColliders)
        if (Collider* volume = c.Get()) volume->SetEnabled(true);
    if (Rigidbody* body = Body()) {
        if (!keepKinematic) body->SetIsKinematic(false);
        body->SetVelocity(Vector3());
        body->SetAngularVelocity(Vector3());
    }
    isDead = false;
    // Cancels a Fall that is queued but has not run; without this a revived unit would still be
    // reported dead and lose its volumes.
    fallPending = false;
    hasCameraOnHead = false;
    targetEnemy = nullptr;
    currentMovementState = MovementState::IDLE;
    m_health = health;
}

void BotMovement::ResetEverything() {
    ResetVariables();
    if (AllReferencesManager* hub = referencesManager.Get()) hub->ResetEverything();
}

void BotMovement::MakeKinematic() {
    if (Rigidbody* body = Body()) {
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3());
        body->SetAngularVelocity(Vector3());
    }
}

void BotMovement::StartFlying() {
    currentMovementState = MovementState::FLY;
    if (AllReferencesManager* hub = referencesManager.Get()) hub->StartFlying();
}

// There are three ways down: without a hub the unit lands directly, an active flight is ended by
// its executor, and otherwise the hub's FlyEnded is called itself, so that FLY does not stay set.
void BotMovement::StopFlying() {
    AllReferencesManager* hub = referencesManager.Get();
    if (hub == nullptr) {
        Landed();
        return;
    }
    if (BotFly* fly = hub->botFly.Get(); fly && fly->IsFlying()) fly->ResetEverything();
    else hub->FlyEnded();
}

void BotMovement::Landed() {
    currentMovementState = MovementState::IDLE;
    // The pause counts from the landing, not from the take-off, so time in the air does not
    // shorten it.
    lastTime_Fly = Now();
    timeBetween_Fly = world().random().Range(minTimeBetween_Fly, maxTimeBetween_Fly);
}

void BotMovement::Attacked() {
    lastTime_Attack = Now();
    attackWaitScale = world().random().Range(1.0f - attackWaitSpread, 1.0f + attackWaitSpread);
}

int32_t BotMovement::GetAttackID() const {
    if (attackDistances.empty()) return -1;
    int32_t id = 0;
    // Later variants override earlier ones, so list the longest reach first. With reaches 6 and 3,
    // a distance of 5 gives 1, a distance of 2 gives 2 and a distance of 7 gives 0.
    for (std::size_t k = 0; k < attackDistances.size(); ++k)
        if (distanceFromTarget <= attackDistances[k].hitDitance) id = static_cast<int32_t>(k) + 1;
    return id;
}

Vector2 BotMovement::GetPosition(Vector3 enemyPos) const {
    if (hasBigCollider) {
        if (const CapsuleCollider* capsule = bigCollider.Get()) {
            const float height = capsule->center().y * transform().lossyScale().y;
            // The enemy's own height is replaced by the capsule's, so only its x and z steer the
            // search. A wide unit is thus measured from its edge facing the enemy rather than from
            // its centre.
            const Vector3 p = capsule->bounds().ClosestPoint(Vector3(enemyPos.x, height, enemyPos.z));
            return {p.x, p.z};
        }
    }
    const Vector3 own = transform().position();
    return {own.x, own.z};
}

}  // namespace rf
