/*
 * Holds a body's settings and passes its operations to the physics backend through state_, which
 * is null while the backend has no record of this body. With a record, reads and changes go to the
 * backend; without one, velocities live in the fields here and poses come from the transform.
 * Setters store the value first and then tell the backend, which is handed the whole Rigidbody and
 * not the single value. Moves and forces go to the backend either way, found through the world if
 * need be.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"

namespace rf {

// Leaves out state_ and the velocities, so a copy starts at rest and without a backend record.
// Sharing state_ would make both destructors release the same record.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    if (state_) state_->backend->Release(*this);
}

// Prefers the backend that holds the record, so the world is looked up only for a body that has
// none yet.
detail::PhysicsBackend* Rigidbody::backend() const {
    if (state_) return state_->backend;
    return &world().system<PhysicsWorld>().backend();
}

void Rigidbody::OnEnable() { backend()->Enable(*this); }

void Rigidbody::OnDisable() {
    if (state_) state_->backend->Disable(*this);
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero: 0, a negative value or NaN fails the comparison and becomes 1e-6.
    mass_ = mass > 0.0f ? mass : 1e-6f;
    if (state_) state_->backend->SettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag > 0.0f ? drag : 0.0f;
    if (state_) state_->backend->SettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0.0f ? drag : 0.0f;
    if (state_) state_->backend->SettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_) state_->backend->SettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the current value again must do nothing, or it would wipe the stored velocities
    // below.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    velocity_ = Vector3::Zero();
    angularVelocity_ = Vector3::Zero();
    if (state_) state_->backend->KinematicChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    // Zeroes the components whose flag is set. With 84 (4 + 16 + 64), a velocity of (1, 2, 3)
    // becomes (1, 0, 3) and an angular velocity of (1, 2, 3) becomes (0, 2, 0).
    auto freeze = [constraints](Vector3 v, RigidbodyConstraints fx, RigidbodyConstraints fy, RigidbodyConstraints fz) {
        return Vector3{HasFlag(constraints, fx) ? 0.0f : v.x, HasFlag(constraints, fy) ? 0.0f : v.y,
                       HasFlag(constraints, fz) ? 0.0f : v.z};
    };
    velocity_ = freeze(velocity_, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                       RigidbodyConstraints::FreezePositionZ);
    angularVelocity_ = freeze(angularVelocity_, RigidbodyConstraints::FreezeRotationX,
                              RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    if (state_) state_->backend->SettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    if (!state_) return velocity_;
    return state_->backend->Velocity(const_cast<Rigidbody&>(*this));
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Ignored for a kinematic body, with or without a record, so the zero velocity stored by
    // SetIsKinematic is not overwritten from here.
    if (isKinematic_) return;
    if (!state_) {
        velocity_ = v;
        return;
    }
    state_->backend->SetVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!state_) return angularVelocity_;
    return state_->backend->AngularVelocity(const_cast<Rigidbody&>(*this));
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (isKinematic_) return;
    if (!state_) {
        angularVelocity_ = w;
        return;
    }
    state_->backend->SetAngularVelocity(*this, w);
}

Vector3 Rigidbody::position() const {
    if (!state_) return transform().position();
    return state_->backend->Position(const_cast<Rigidbody&>(*this));
}

Quaternion Rigidbody::rotation() const {
    if (!state_) return transform().rotation();
    return state_->backend->Rotation(const_cast<Rigidbody&>(*this));
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!state_) {
        transform().SetPosition(p);
        return;
    }
    // Only the position is passed; SetRotation likewise passes null for the position.
    state_->backend->Teleport(*this, &p, nullptr);
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!state_) {
        transform().SetRotation(q);
        return;
    }
    state_->backend->Teleport(*this, nullptr, &q);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Without a record no centre of mass is known here, so the object's origin stands in for it.
    if (!state_) return transform().position();
    return state_->backend->WorldCenterOfMass(const_cast<Rigidbody&>(*this));
}

void Rigidbody::MovePosition(Vector3 p) { backend()->Move(*this, &p, nullptr); }

void Rigidbody::MoveRotation(Quaternion q) { backend()->Move(*this, nullptr, &q); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { backend()->AddForce(*this, force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    backend()->AddForceAtPosition(*this, force, position, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { backend()->AddTorque(*this, torque, mode); }

// The strength depends on the distance to the real position, the direction on the point lowered by
// upwardsModifier. With force 100, radius 4 and the centre 1 away, the falloff is 1 - 1/4 and the
// push is 75. If that centre lies along x and upwardsModifier is 1, the push points along (1, 1,
// 0), normalized. A radius of 0 or less means no limit and no falloff.
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    Vector3 centre = worldCenterOfMass();
    Vector3 from = position - Vector3{0.0f, upwardsModifier, 0.0f};
    Vector3 d = centre - from;
    float distance = Vector3::Distance(centre, position);
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 dir = d.Normalized();
    // A centre exactly on the aiming point has no direction away from it, so the push goes
    // straight up.
    if (dir.SqrMagnitude() == 0.0f) dir = Vector3::Up();
    AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    if (!state_) return false;
    return state_->backend->IsSleeping(const_cast<Rigidbody&>(*this));
}

void Rigidbody::Sleep() {
    if (state_) state_->backend->Sleep(*this);
}

void Rigidbody::WakeUp() {
    if (state_) state_->backend->WakeUp(*this);
}

}  // namespace rf
