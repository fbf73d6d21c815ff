#pragma once
// The death of one ragdoll of a unit (the soldier; or the rider and the mount; or each of a
// machine's crew), on the unit's root object. At death the body switches to its physics skeleton,
// is thrown away from the blow and upwards by the same amount, and, when it can be seen, lies for
// `waitForBury` seconds, gets a grave cross in its side's colour at its chest that grows with an
// elastic ease, sinks at `burySpeed` m/s and is switched off once its root is below `hideY`. A
// body that nobody sees gets its cross at once and is switched off in the same frame.
//
// The ragdoll description (thisRagdoll) is prepared once, with the template (Init); copies of the
// template carry it. Times are game seconds; heights world metres.
#include <vector>

#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ragdoll/Ragdoll.h"

namespace rf {

class AllReferencesManager;
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class ShapeRenderer;
class Transform;

class BotRagdollDeath : public Behaviour<BotRagdollDeath> {
public:
    static constexpr float kCrossScale = 1.2f;
    static constexpr float kCrossGrowSeconds = 3.0f;

    Ref<Rigidbody> forceRB;                      // gets the death impulse; default the head's body
    Ref<GameObject> shadow;                      // blob shadow, hidden at death; default "SpriteShadow"
    std::vector<Ref<ShapeRenderer>> skinnedMeshes;  // shapes that follow the skeleton; default all
    float forceMultiplier = 1.0f;                // scales the death impulse
    float hideY = -5.0f;                         // a sinking body is removed below this height
    float waitForBury = 3.0f;                    // seconds a seen body lies before it sinks
    Ref<Transform> ragdollParent;                // root of the two skeletons; default this object
    Ref<Animator> ragdollAnimator;               // drives the living skeleton; default this object's
    Ref<Collider> staticCollider;                // switched on at death, may be none
    Ref<Transform> ragdollChest;                 // where the cross goes after a burial, may be none
    Ragdoll thisRagdoll;
    Ref<AllReferencesManager> referencesManager;
    float burySpeed = 0.5f;                      // sinking speed, m/s
    bool prepared = false;                       // thisRagdoll has been prepared

    // Creation: the hub found; the ragdoll prepared if the template did not do it.
    void Awake() override;
    // Fills the missing template references and prepares the ragdoll description (once).
    void Init();
    // The ragdoll takes over and is thrown by the blow from `fromPosition` of strength `force`.
    void Die(Vector3 fromPosition, float force);
    // Back to the living state for the next battle: shadow shown, burial stopped, bones animated.
    void ResetEverything();

private:
    // Lies, gets its cross, sinks, goes.
    Routine Bury_CR();
    // Puts the lying body to sleep whenever it comes to rest.
    Routine Settle_CR();
    // A cross of the unit's side at (x, 0, z) of `at`, turned by its yaw, at `scale`.
    Transform* PlaceCross(const Transform& at, float scale);

    Ref<Transform> growingCross_;  // the cross whose growth this ragdoll started
};

}  // namespace rf
