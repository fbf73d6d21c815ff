/*
 * Swaps a body between two skeletons with matching bone names, one animated and one driven by
 * physics, and decides when the fallen one may sleep. Init pairs the bones by name, gathers the
 * physics parts, copies the drawn shapes and ends in Reset; MakeWalkable then carries the pose
 * across and lets the bodies go. Lists share indices: ragdollSkeleton_bones follows
 * skeleton_bones, ragdollShapes and shapeBones_ follow skinnedBodies, and restBoxes_ and dampings_
 * follow parts. WatchRest relies on the time and boxes that MakeWalkable starts. buried_ tells the
 * next Reset or MakeWalkable that bodies and joints must be switched on again.
 */
#include "platform/ragdoll/Ragdoll.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"

namespace rf {

namespace {

// Lists every descendant, parent before child, but not `at` itself, so the "Skeleton" root never
// takes part in the name matching.
void CollectBones(const Transform& at, std::vector<Ref<Transform>>& out) {
    for (Transform* child : at.children()) {
        out.emplace_back(child);
        CollectBones(*child, out);
    }
}

// A zero scale on the bone would give an infinite or undefined local scale; the shape's own scale
// is used then.
float SafeRatio(float a, float b) { return b != 0.0f ? a / b : a; }

// Where a part is: the box around its volume, or its bone's origin without one.
Bounds BoxOf(const RagdollPart& p) {
    if (const Collider* c = p.collider.Get()) return c->bounds();
    return {p.transform->position(), Vector3{}};
}

}  // namespace

// The steps build on each other: FindPart needs the list of animated bones, CopyShapes needs the
// counterparts FindPart found, and Reset needs the rest poses. A chest passed in is kept, since
// FindPart looks for one by name only when there is none.
void Ragdoll::Init(Transform* root, const std::vector<Ref<ShapeRenderer>>& meshes, Transform* chest) {
    if (meshes.empty()) return;
    ragdollChest = chest;
    skinnedBodies = meshes;
    if (root == nullptr) return;
    skeletonRagdollRoot = root->Find(kSkeletonRagdoll);
    skeletonRoot = root->Find(kSkeleton);
    Transform* physics = skeletonRagdollRoot.Get();
    Transform* animated = skeletonRoot.Get();
    if (physics == nullptr || animated == nullptr) return;
    parts.clear();
    ragdollHead.reset();
    restPoses_.clear();
    poseOrder_.clear();
    skeleton_bones.clear();
    CollectBones(*animated, skeleton_bones);
    ragdollSkeleton_bones.assign(skeleton_bones.size(), Ref<Transform>{});
    // The animator finds its bones by name depth first, and both skeletons use the same names: the
    // animated one must come first.
    if (physics->parent() == animated->parent() && physics->GetSiblingIndex() < animated->GetSiblingIndex())
        physics->SetSiblingIndex(animated->GetSiblingIndex());
    FindPart(*physics);
    restBoxes_.assign(parts.size(), Bounds{});
    CopyShapes();
    Reset();
}

// Visits the physics skeleton depth first, starting with its root. Where several animated bones
// share a name, the first one in skeleton_bones gets the counterpart.
void Ragdoll::FindPart(Transform& bone) {
    const std::string& name = bone.gameObject().name();
    if (!ragdollChest && name == "chest") ragdollChest = &bone;
    for (size_t i = 0; i < skeleton_bones.size(); ++i) {
        const Transform* b = skeleton_bones[i].Get();
        if (b == nullptr || b->gameObject().name() != name) continue;
        // An index enters the pose order only once, even if a second physics bone of the same name
        // replaces the counterpart below.
        if (!ragdollSkeleton_bones[i]) poseOrder_.push_back(static_cast<int>(i));
        ragdollSkeleton_bones[i] = &bone;
        break;
    }
    // Recorded for bones without a counterpart or body too, and for the root, which MakeWalkable
    // moves. Shape holders are created later by CopyShapes and so have no rest pose; ShowCopies
    // places them.
    restPoses_.push_back({&bone, bone.localPosition(), bone.localRotation()});
    if (Rigidbody* rb = bone.gameObject().GetComponent<Rigidbody>(); rb && bone.gameObject().layer() == kLayer) {
        parts.emplace_back(bone, *rb);
        if (!ragdollHead && (name == "head" || name == "cranium")) ragdollHead = parts.back();
    }
    for (Transform* child : bone.children()) FindPart(*child);
}

// Climbs from `t` towards the animated root. If a shape hangs on a finger and only the forearm
// above it has a physics counterpart, the forearm's index is returned.
int Ragdoll::BoneOf(const Transform& t) const {
    const Transform* animated = skeletonRoot.Get();
    for (const Transform* at = &t; at != nullptr && at != animated; at = at->parent())
        for (size_t i = 0; i < skeleton_bones.size(); ++i)
            if (skeleton_bones[i].Get() == at && ragdollSkeleton_bones[i]) return static_cast<int>(i);
    return -1;
}

void Ragdoll::CopyShapes() {
    const Transform* animated = skeletonRoot.Get();
    ragdollShapes.assign(skinnedBodies.size(), Ref<ShapeRenderer>{});
    shapeBones_.assign(skinnedBodies.size(), -1);
    for (size_t i = 0; i < skinnedBodies.size(); ++i) {
        const ShapeRenderer* shape = skinnedBodies[i].Get();
        // Shapes outside the animated skeleton keep no copy and a bone of -1; they are not hidden
        // at the switch either.
        if (shape == nullptr || !shape->transform().IsChildOf(*animated)) continue;
        int bone = BoneOf(shape->transform());
        if (bone < 0) continue;
        Transform& physicsBone = *ragdollSkeleton_bones[static_cast<size_t>(bone)];
        GameObject* holder = &physicsBone.gameObject();
        // A shape that is not on the bone itself needs a transform of its own to hold its offset
        // from the bone.
        if (&shape->transform() != skeleton_bones[static_cast<size_t>(bone)].Get()) {
            // Shapes of one object share one copy of it.
            holder = nullptr;
            for (size_t j = 0; j < i && holder == nullptr; ++j)
                if (skinnedBodies[j] && &skinnedBodies[j]->gameObject() == &shape->gameObject() && ragdollShapes[j])
                    holder = &ragdollShapes[j]->gameObject();
            if (holder == nullptr) holder = &physicsBone.gameObject().world().CreateObject(shape->gameObject().name(), &physicsBone);
        }
        ragdollShapes[i] = &holder->AddComponent<ShapeRenderer>();
        shapeBones_[i] = bone;
    }
    ShowCopies();
}

void Ragdoll::ShowCopies() {
    for (size_t i = 0; i < ragdollShapes.size(); ++i) {
        ShapeRenderer* copy = ragdollShapes[i].Get();
        const ShapeRenderer* shape = skinnedBodies[i].Get();
        if (copy == nullptr || shape == nullptr) continue;
        copy->kind = shape->kind;
        copy->size = shape->size;
        copy->center = shape->center;
        copy->rotation = shape->rotation;
        copy->material = shape->material;
        // Reads the original's state in the hierarchy, so this must run while the animated
        // skeleton is still active; afterwards every copy would be switched off.
        copy->SetEnabled(shape->isActiveAndEnabled());
        Transform& at = copy->transform();
        const Transform* bone = skeleton_bones[static_cast<size_t>(shapeBones_[i])].Get();
        // A copy sitting on the physics bone itself must leave the transform alone, or drawing
        // would move the body.
        if (bone == nullptr || &at == ragdollSkeleton_bones[static_cast<size_t>(shapeBones_[i])].Get()) continue;
        const Transform& from = shape->transform();
        Vector3 s = from.lossyScale(), b = bone->lossyScale();
        // The offset is measured from the animated bone and applied under the physics bone. For
        // scale, a shape of world scale 2 on a bone of world scale 0.5 gets a local scale of 4.
        at.SetLocalPosition(bone->InverseTransformPoint(from.position()));
        at.SetLocalRotation(Quaternion::Inverse(bone->rotation()) * from.rotation());
        at.SetLocalScale({SafeRatio(s.x, b.x), SafeRatio(s.y, b.y), SafeRatio(s.z, b.z)});
    }
}

void Ragdoll::MakeWalkable() {
    Transform* physics = skeletonRagdollRoot.Get();
    Transform* animated = skeletonRoot.Get();
    if (physics && animated) physics->SetPositionAndRotation(animated->position(), animated->rotation());
    for (RagdollPart& p : parts) {
        if (Collider* c = p.collider.Get()) c->SetEnabled(true);
        if (Rigidbody* rb = p.rigidbody.Get()) {
            rb->SetIsKinematic(false);
            if (buried_) rb->SetEnabled(true);  // thrown again without a reset in between
        }
        if (CharacterJoint* j = p.joint.Get(); j && buried_) j->SetEnabled(true);
    }
    // Cleared only after the loop, which reads it for every part.
    buried_ = false;
    if (physics) {
        physics->gameObject().SetActive(true);
        // The joints take hold now, while the bones still stand in the template's pose: that pose
        // is the one their limits are measured from, in this battle and every later one.
        if (!parts.empty()) physics->gameObject().world().system<PhysicsWorld>().SyncTransforms();
    }
    // World poses, parents first, so that a physics skeleton may be flatter than the animated one.
    for (int i : poseOrder_) {
        const Transform* from = skeleton_bones[static_cast<size_t>(i)].Get();
        Transform* to = ragdollSkeleton_bones[static_cast<size_t>(i)].Get();
        // Setting a parent's world pose carries its children along, so each child is set after its
        // parent and ends where its animated counterpart stands.
        if (from && to) to->SetPositionAndRotation(from->position(), from->rotation());
    }
    // Must come before the animated skeleton is hidden, because the copies take over whether their
    // originals are shown.
    ShowCopies();
    if (animated) animated->gameObject().SetActive(false);
    lyingSeconds_ = 0.0f;
    MarkRest();
}

namespace {
constexpr float kSettleSeconds = 1.0f;   // lying this long unrested, a body is damped harder
constexpr float kSettleDrag = 3.0f;
constexpr float kSettleAngularDrag = 6.0f;
// A body that has lain this long with no bone faster than a strike is taken as lying still: it is
// put to sleep even if its bones still creep (a heap settling, a slow slide).
constexpr float kSettleDeadline = 1.5f;
}  // namespace

// Raises or restores the damping of all bodies. The early return matters: a second Settle(true)
// would save the raised values as if they were the template's.
void Ragdoll::Settle(bool on) {
    if (on == settling_) return;
    if (on) dampings_.assign(parts.size(), {0.0f, 0.0f});
    for (size_t i = 0; i < parts.size(); ++i) {
        Rigidbody* rb = parts[i].rigidbody.Get();
        if (!rb) continue;
        if (on) {
            dampings_[i] = {rb->drag(), rb->angularDrag()};
            // Only ever raises: a drag of 0.5 becomes 3, while a drag of 5 stays 5.
            rb->SetDrag(std::max(rb->drag(), kSettleDrag));
            rb->SetAngularDrag(std::max(rb->angularDrag(), kSettleAngularDrag));
        } else if (i < dampings_.size()) {
            rb->SetDrag(dampings_[i].first);
            rb->SetAngularDrag(dampings_[i].second);
        }
    }
    settling_ = on;
}

// Works from any state. The rest poses are local, so their order does not matter, and the damping
// raised by WatchRest is taken back here.
void Ragdoll::Reset() {
    for (RagdollPart& p : parts) {
        if (Collider* c = p.collider.Get()) c->SetEnabled(false);
        if (Rigidbody* rb = p.rigidbody.Get()) {
            rb->SetIsKinematic(true);
            if (buried_) rb->SetEnabled(true);
        }
        if (CharacterJoint* j = p.joint.Get(); j && buried_) j->SetEnabled(true);
    }
    buried_ = false;
    for (const RestPose& r : restPoses_)
        if (Transform* bone = r.bone.Get()) {
            bone->SetLocalPosition(r.position);
            bone->SetLocalRotation(r.rotation);
        }
    if (Transform* physics = skeletonRagdollRoot.Get()) physics->gameObject().SetActive(false);
    if (Transform* animated = skeletonRoot.Get()) animated->gameObject().SetActive(true);
    Settle(false);
    lyingSeconds_ = 0.0f;
    stillSeconds_ = 0.0f;
    asleep_ = false;
}

// Leaves the bones in the pose they lie in and both skeletons' visibility as it is. Raised damping
// also stays until Reset.
void Ragdoll::Bury() {
    for (RagdollPart& p : parts) {
        if (Collider* c = p.collider.Get()) c->SetEnabled(false);
        if (CharacterJoint* j = p.joint.Get()) j->SetEnabled(false);
        if (Rigidbody* rb = p.rigidbody.Get()) {
            rb->SetIsKinematic(true);
            rb->SetEnabled(false);
        }
    }
    buried_ = true;
    stillSeconds_ = 0.0f;
    asleep_ = false;
}

bool Ragdoll::IsVisible() const {
    const Camera* camera = nullptr;
    auto shown = [&camera](const ShapeRenderer* s) {
        if (s == nullptr || !s->isActiveAndEnabled()) return false;
        // Looked up at the first shown shape, so a body with nothing shown costs no camera search.
        if (camera == nullptr) camera = Camera::main(s->world());
        return camera != nullptr && camera->IsVisible(s->worldBounds());
    };
    for (const Ref<ShapeRenderer>& s : skinnedBodies)
        if (shown(s.Get())) return true;
    for (const Ref<ShapeRenderer>& s : ragdollShapes)
        if (shown(s.Get())) return true;
    return false;
}

// False while living and after burial, since the bodies are kinematic then.
bool Ragdoll::IsAwake() const {
    for (const RagdollPart& p : parts) {
        const Rigidbody* rb = p.rigidbody.Get();
        if (rb && !rb->isKinematic() && rb->isActiveAndEnabled() && !rb->IsSleeping()) return true;
    }
    return false;
}

// Moves through three stages by time since the throw: plain watching, harder damping from
// kSettleSeconds, and forced sleep from kSettleDeadline. A strike does not restart lyingSeconds_,
// so past the deadline a struck body sleeps again on the first later call that finds no bone
// faster than kStruckSpeed.
void Ragdoll::WatchRest(float dt) {
    lyingSeconds_ += dt;
    if (!settling_ && !asleep_ && lyingSeconds_ >= kSettleSeconds) Settle(true);
    bool awake = false, moved = false, struck = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Rigidbody* rb = parts[i].rigidbody.Get();
        if (rb == nullptr || rb->isKinematic() || !rb->isActiveAndEnabled() || rb->IsSleeping()) continue;
        awake = true;
        struck = struck || rb->velocity().SqrMagnitude() > kStruckSpeed * kStruckSpeed;
        Bounds now = BoxOf(parts[i]);
        // Compared with the last marked box, not with the previous frame, so slow creep adds up:
        // at 0.01 m a frame the fourth frame is 0.04 m away and counts as movement.
        moved = moved || Vector3::Distance(now.center, restBoxes_[i].center) > kRestDistance ||
                Vector3::Distance(now.extents, restBoxes_[i].extents) > kRestDistance;
    }
    if (asleep_ && awake) {
        // Roused by a restless neighbour in the same heap but not struck: back to sleep at once.
        if (!struck) Sleep();
        else MarkRest();  // struck: watched anew
        return;
    }
    if (asleep_) return;
    if (awake && !struck && lyingSeconds_ >= kSettleDeadline) {
        Sleep();
        asleep_ = true;
        return;
    }
    // If no body is awake there is nothing to put to sleep, so the still time starts over rather
    // than running on.
    if (!awake || moved) {
        MarkRest();
        return;
    }
    // With a `dt` of 0.125 the sum goes 0.125, 0.25, 0.375, and the third still frame in a row
    // puts the body to sleep.
    stillSeconds_ += dt;
    if (stillSeconds_ < kRestSeconds) return;
    Sleep();
    asleep_ = true;
}

// Leaves asleep_ to the caller: WatchRest sets it on first sleep and finds it already set when it
// sends a roused body back.
void Ragdoll::Sleep() {
    for (RagdollPart& p : parts)
        if (Rigidbody* rb = p.rigidbody.Get(); rb && !rb->isKinematic() && rb->isActiveAndEnabled()) rb->Sleep();
}

void Ragdoll::MarkRest() {
    stillSeconds_ = 0.0f;
    asleep_ = false;
    // restBoxes_ must already have one entry for each part; Init sizes it before anything can call
    // this.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].transform) restBoxes_[i] = BoxOf(parts[i]);
}

}  // namespace rf
