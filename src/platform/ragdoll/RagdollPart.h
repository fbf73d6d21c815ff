#pragma once
// One physics bone of a ragdoll: the bone, its object, its body, its collision volume and its
// joint (none for the bone the others hang from).
#include "platform/Ref.h"

namespace rf {

class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RagdollPart {
    Ref<Transform> transform;
    Ref<GameObject> boneObject;
    Ref<Rigidbody> rigidbody;
    Ref<Collider> collider;     // made solid and switched off at creation; may be none
    Ref<CharacterJoint> joint;  // may be none

    RagdollPart() = default;
    // Takes the bone and its body; its volume becomes solid and switched off.
    RagdollPart(Transform& tr, Rigidbody& rb);
};

}  // namespace rf
