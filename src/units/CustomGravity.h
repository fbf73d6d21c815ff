#pragma once
// Extra gravity of its own for one body: every physics step it pushes the rigid body on its object
// down with a continuous force of `gravity` newtons (a force, so a heavier body falls slower under
// it). The world's gravity goes on acting as the body's settings say.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Rigidbody;

class CustomGravity : public Behaviour<CustomGravity> {
public:
    float gravity = 9.81f;    // newtons, downwards
    Ref<Rigidbody> thisRB;    // the body on this object, found at creation

    // Finds the body.
    void Awake() override;
    // Adds the downward force.
    void FixedUpdate() override;
};

}  // namespace rf
