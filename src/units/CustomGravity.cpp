/*
 * Looks the body up once at creation and pushes it down every physics step; without a body the
 * step does nothing.
 */
#include "units/CustomGravity.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

void CustomGravity::Awake() { thisRB = gameObject().GetComponent<Rigidbody>(); }

void CustomGravity::FixedUpdate() {
    if (Rigidbody* rb = thisRB.Get()) rb->AddForce(Vector3::Down() * gravity, ForceMode::Force);
}

}  // namespace rf
