#pragma once
// A rigid body: makes its object move under physics (dynamic) or under code that pushes what it
// meets (kinematic). Its shape is made of the volumes on the same object (none: it still moves but
// touches nothing; several: a compound with its centre of mass at the object's origin; one: centre
// of mass at the volume's centre). Positions and rotations are the object's, not the centre of
// mass'; velocities are world space, angular velocity in radians per second.
//
// MovePosition/MoveRotation take effect at the next physics step: a kinematic body travels there
// during the step and pushes dynamic bodies in its way; a dynamic body is put there at the start
// of the step, keeping its velocity, and the solver pushes apart whatever it then overlaps.
// SetPosition/SetRotation teleport at once (no push). Forces on a kinematic body are ignored.
// Linear drag multiplies the velocity by max(0, 1 - drag * dt) each step (angular drag likewise).
// Friction and bounciness come from the material of the body's first solid volume.
// A dynamic body falls asleep after about two seconds below the world's sleep thresholds and is
// woken by contacts with moving bodies, by forces, moves and velocity changes.
//
// Settings are copied when a template is instantiated; the physics objects never are.
#include <cstdint>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

namespace detail {
class PhysicsBackend;
struct BodyState;
}  // namespace detail

class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Switching to kinematic zeroes the velocities; switching back starts from rest.
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Frozen axes lose their velocity at once and stay frozen.
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    // The object's pose as the simulation has it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its object) at once.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    // Moves the body at the next physics step (see above). A later call before the step wins.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Push away from `position`, falling off linearly to nothing at `radius`; the push is aimed
    // from a point `upwardsModifier` below the explosion, which lifts the body.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsBackend;
    detail::PhysicsBackend* backend() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocities while the body is out of the simulation (kept when it is switched off).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyState* state_ = nullptr;
};

}  // namespace rf
