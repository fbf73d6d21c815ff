#pragma once
// The two skeletons of one body. Under its root, the child "Skeleton" holds the animated bones the
// animator moves while the unit lives; the child "Skeleton Ragdoll" holds the physics bones (named
// like the animated ones; those on the ragdoll layer with a body, a volume and usually a joint)
// that take over when it falls. A bone named "chest" is the chest, one named "head" or "cranium"
// the head, unless the template names them otherwise.
//
// Drawn shapes are copied, never re-parented: when the ragdoll is prepared, every shape of the
// animated skeleton gets a copy on the physics bone named like its own bone (on that bone when the
// shape sits on the bone itself, else on a child object named like the shape's object). The copies
// are hidden with the physics skeleton while the unit lives. At the switch they take their
// originals' look, shown state and pose relative to the bone, and the originals go out of sight
// with the animated skeleton, so the template's tree is the same in every battle.
//
// States: prepared with the template (Init, which ends living), living (Reset), thrown
// (MakeWalkable), buried (Bury). A thrown ragdoll should be watched while it lies (WatchRest):
// once the box around each bone's volume has stayed within kRestDistance for kRestSeconds it is
// put to sleep, so that it costs the simulation nothing until something strikes it. Stillness is
// judged by where the volumes are, not by the bodies' speeds: the joints of a body lying on the
// ground keep its small bones trembling, and a leg may spin slowly about its own length, which
// nobody sees. Bodies lying in a heap are woken together by the physics whenever one of them
// moves; a sleeping ragdoll woken with no bone faster than kStruckSpeed is put back to sleep at
// once, so that a heap sleeps as soon as its last body lies still. One woken faster was struck
// and is watched anew. Its bones become kinematic only at burial.
//
// Every reference may be missing; an operation skips what is missing.
#include <optional>
#include <string_view>
#include <vector>

#include "core/Bounds.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Ref.h"
#include "platform/ragdoll/RagdollPart.h"

namespace rf {

class ShapeRenderer;
class Transform;

class Ragdoll {
public:
    static constexpr int kLayer = 17;  // physics layer of the physics bones
    static constexpr std::string_view kSkeleton = "Skeleton";
    static constexpr std::string_view kSkeletonRagdoll = "Skeleton Ragdoll";
    // A thrown ragdoll whose volumes all stay this close to where they were for kRestSeconds sleeps.
    static constexpr float kRestDistance = 0.03f;  // metres, for the centre and for the half size
    static constexpr float kRestSeconds = 0.3f;
    // A sleeping ragdoll woken with a bone faster than this (m/s) was struck.
    static constexpr float kStruckSpeed = 1.0f;

    std::vector<RagdollPart> parts;              // every physics bone with a body on the ragdoll layer
    Ref<Transform> ragdollChest;                 // chest bone of the physics skeleton, may be none
    std::optional<RagdollPart> ragdollHead;      // the head part, may be none
    Ref<Transform> skeletonRagdollRoot;          // "Skeleton Ragdoll", inactive while living
    Ref<Transform> skeletonRoot;                 // "Skeleton"
    std::vector<Ref<ShapeRenderer>> skinnedBodies;         // the drawn shapes that follow the bones
    std::vector<Ref<Transform>> skeleton_bones;            // animated bones, depth first
    std::vector<Ref<Transform>> ragdollSkeleton_bones;     // physics bone of the same name, or none
    std::vector<Ref<ShapeRenderer>> ragdollShapes;         // copy of each skinned body on the physics
                                                           // skeleton, or none

    // Prepares from `root`'s two skeletons; stops early (with no parts) without meshes or without
    // either skeleton. Ends in the living state.
    void Init(Transform* root, const std::vector<Ref<ShapeRenderer>>& meshes, Transform* chest);
    // Takes `bone` and its subtree of the physics skeleton: counterparts, parts, chest and head.
    void FindPart(Transform& bone);
    // Physics takes over: the physics skeleton is put where the animated one stands, in its pose,
    // bodies dynamic with their volumes on, the shapes' copies shown and the animated bones hidden.
    void MakeWalkable();
    // Living: physics bones kinematic without volumes, back in their template pose and hidden;
    // animated bones shown.
    void Reset();
    // Burial: every physics bone kinematic without its volume, and out of the simulation with its
    // joint (nothing touches it any more), so that it sinks with its parent as a plain bone and
    // costs the physics nothing. Reset brings bodies and joints back.
    void Bury();
    // At least one shown shape (original or copy) touches the main camera's view; false without
    // a main camera or shapes.
    bool IsVisible() const;
    // Call once per frame while the ragdoll lies: puts it to sleep once it has been still for
    // kRestSeconds of the `dt`s given. Allocates nothing.
    void WatchRest(float dt);
    // Some physics bone is dynamic and not asleep.
    bool IsAwake() const;

private:
    struct RestPose {
        Ref<Transform> bone;
        Vector3 position;
        Quaternion rotation;
    };
    // Index in skeleton_bones of the bone `t` is drawn with: itself or its nearest ancestor that
    // has a physics counterpart; -1 when none below the animated root.
    int BoneOf(const Transform& t) const;
    void CopyShapes();
    void ShowCopies();
    // Takes the parts' boxes now as the ones to stay close to, and watches from now on.
    void MarkRest();
    // Every dynamic part asleep.
    void Sleep();

    std::vector<RestPose> restPoses_;  // every physics bone's template local pose
    std::vector<int> poseOrder_;       // skeleton_bones indices with a counterpart, physics order
    std::vector<int> shapeBones_;      // for each skinned body, BoneOf its object (or -1)
    // Rest watch: the box of each part when the ragdoll was last seen moving, and the time since.
    std::vector<Bounds> restBoxes_;
    // Bodies that have lain for kSettleSeconds without coming to rest (a heap, a slow slide) are
    // damped harder until they sleep; the template's damping comes back at Reset.
    std::vector<std::pair<float, float>> dampings_;  // drag and angular drag of each part
    float lyingSeconds_ = 0.0f;
    bool settling_ = false;
    void Settle(bool on);
    float stillSeconds_ = 0.0f;
    bool asleep_ = false;  // put to sleep by the watch
    bool buried_ = false;  // bodies and joints switched off by Bury
};

}  // namespace rf
