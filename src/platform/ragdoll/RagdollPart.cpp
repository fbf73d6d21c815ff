/*
 * Fills a part from its bone's object; the collider is made solid but left off, so it takes no
 * part in collisions until MakeWalkable enables it.
 */
#include "platform/ragdoll/RagdollPart.h"

#include "platform/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

RagdollPart::RagdollPart(Transform& tr, Rigidbody& rb) : transform(&tr), boneObject(&tr.gameObject()), rigidbody(&rb) {
    if (Collider* c = tr.gameObject().GetComponent<Collider>()) {
        c->SetIsTrigger(false);
        c->SetEnabled(false);
        collider = c;
    }
    joint = tr.gameObject().GetComponent<CharacterJoint>();
}

}  // namespace rf
