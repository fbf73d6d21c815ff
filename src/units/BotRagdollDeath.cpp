/*
 * Takes a unit from its death to its grave marker and back. Die hands the body to the ragdoll and
 * pushes it; a visible body then settles, gets a growing cross and sinks, while an unseen one is
 * replaced by a full-size cross at once. Both paths end with the animator reset and the object
 * inactive. ResetEverything can interrupt at any point, so it stops both routines and the cross's
 * tween before restoring the ragdoll.
 */
#include "units/BotRagdollDeath.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/TweenManager.h"
#include "units/AllReferencesManager.h"
#include "weapons/CrossPoolManager.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
// Die starts the routines under these names, and Bury_CR and ResetEverything stop them by the same
// names.
constexpr const char* kBuryTask = "Bury_CR";
constexpr const char* kSettleTask = "Settle_CR";

// Keeps the heading only, so a cross placed from a tumbled chest bone still stands upright.
Quaternion YawOf(const Transform& t) { return Quaternion::Euler(0.0f, t.eulerAngles().y, 0.0f); }
}  // namespace

void BotRagdollDeath::Awake() {
    burySpeed = 0.5f;
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
    Init();
}

void BotRagdollDeath::Init() {
    // Makes Init run once, whether it is called ahead of Awake or by it, so the ragdoll is not
    // rebuilt.
    if (prepared) return;
    prepared = true;
    GameObject& go = gameObject();
    if (!ragdollAnimator) ragdollAnimator = go.GetComponent<Animator>();
    if (!ragdollParent) ragdollParent = &go.transform();
    if (skinnedMeshes.empty()) {
        std::vector<ShapeRenderer*> found;
        ragdollParent->gameObject().GetComponentsInChildren(found, true);
        skinnedMeshes.assign(found.begin(), found.end());
    }
    if (!shadow)
        if (Transform* s = go.transform().Find("SpriteShadow")) shadow = &s->gameObject();
    thisRagdoll = Ragdoll{};
    thisRagdoll.Init(ragdollParent.Get(), skinnedMeshes, ragdollChest.Get());
    // Needs the finished ragdoll, since the head is only known after its Init. An assigned
    // `forceRB` is kept.
    if (!forceRB && thisRagdoll.ragdollHead) forceRB = thisRagdoll.ragdollHead->rigidbody;
}

void BotRagdollDeath::Die(Vector3 fromPosition, float force) {
    if (GameObject* s = shadow.Get()) s->SetActive(false);
    // The animator goes off before the ragdoll is released, as both would otherwise pose the same
    // bones.
    if (Animator* a = ragdollAnimator.Get()) a->SetEnabled(false);
    if (Collider* c = staticCollider.Get()) c->SetEnabled(true);
    thisRagdoll.MakeWalkable();
    if (Rigidbody* rb = forceRB.Get()) {
        // A blow from where the body stands has no direction (normalising gives zero): straight up.
        Vector3 away = (transform().position() - fromPosition).Normalized();
        // The same push acts away from the blow and upward: force 10 with a multiplier of 2 gives
        // 20 each way, a 45 degree launch if the blow was level.
        float push = force * forceMultiplier;
        rb->AddForce(away * push + Vector3::Up() * push, ForceMode::Impulse);
    }
    // A body nobody sees skips the settling and sinking and gets its cross immediately.
    if (thisRagdoll.IsVisible()) {
        StartRoutine(kSettleTask, Settle_CR());
        StartRoutine(kBuryTask, Bury_CR());
        return;
    }
    PlaceCross(transform(), kCrossScale);
    if (AllReferencesManager* hub = referencesManager.Get()) hub->ResetAnimator();
    gameObject().SetActive(false);
}

// Has no end of its own; Bury_CR or ResetEverything stops it.
Routine BotRagdollDeath::Settle_CR() {
    for (;;) {
        co_await NextFrame{};
        thisRagdoll.WatchRest(world().clock().deltaTime());
    }
}

Routine BotRagdollDeath::Bury_CR() {
    co_await WaitSeconds{waitForBury};
    // Rest watching ends before the body is buried, so it does not act on a sinking ragdoll.
    StopRoutine(kSettleTask);
    // Without a chest bone the cross marks the unit itself.
    const Transform* chest = thisRagdoll.ragdollChest.Get();
    if (Transform* cross = PlaceCross(chest ? *chest : transform(), 0.0f)) {
        // Remembered so that ResetEverything can kill the tween if the battle is reset while the
        // cross grows.
        growingCross_ = cross;
        // The tween works on local scale, so the parent's scale is divided out: under a parent
        // scaled by 2 the target is half of kCrossScale, which shows at full size.
        float poolScale = cross->parent() ? cross->parent()->localScale().x : 1.0f;
        world().system<TweenManager>()
            .Scale(*cross, kCrossScale / poolScale, kCrossGrowSeconds)
            .SetEase(Ease::OutElastic);
    }
    thisRagdoll.Bury();
    AllReferencesManager* hub = referencesManager.Get();
    Transform& root = hub && hub->thisTR ? *hub->thisTR : transform();
    // The speed is per second, not per frame: at 0.5 a drop of 1 m takes about 2 s. A root already
    // at or below `hideY` skips the loop.
    while (root.position().y > hideY) {
        root.Translate(Vector3::Down() * (burySpeed * world().clock().deltaTime()));
        co_await NextFrame{};
    }
    if (hub) hub->ResetAnimator();
    gameObject().SetActive(false);
}

Transform* BotRagdollDeath::PlaceCross(const Transform& at, float scale) {
    CrossPoolManager* pool = world().system<SharedManagers>().crossPoolManager.Get();
    if (pool == nullptr) return nullptr;
    const AllReferencesManager* hub = referencesManager.Get();
    // Only x and z are taken from here; the height is set to 0, so a cross does not float at chest
    // height.
    Vector3 p = at.position();
    CrossPoolManager::PoolData* cross =
        pool->Trigger({p.x, 0.0f, p.z}, YawOf(at), Vector3::One() * scale, hub && hub->IsPlayer());
    return cross ? cross->trans.Get() : nullptr;
}

void BotRagdollDeath::ResetEverything() {
    if (GameObject* s = shadow.Get()) s->SetActive(true);
    StopRoutine(kBuryTask);
    StopRoutine(kSettleTask);
    // The tween must be killed before the reference is dropped, or it would go on scaling a cross
    // that belongs to the pool.
    if (Transform* cross = growingCross_.Get())
        if (TweenManager* tweens = world().findSystem<TweenManager>()) tweens->Kill(cross);
    growingCross_ = nullptr;
    thisRagdoll.Reset();
    // A fallen body's obstacle and its switched-off animator must not outlive the battle.
    if (Collider* c = staticCollider.Get()) c->SetEnabled(false);
    if (Animator* a = ragdollAnimator.Get(); a && !a->enabled()) a->SetEnabled(true);
}

}  // namespace rf
