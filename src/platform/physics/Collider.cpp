/*
 * Implements what the volume kinds share: scaling a shape, telling the physics backend about
 * changes, and computing world bounds. Setters store a value and call ShapeChanged, which reaches
 * the backend only while state_ is set. bounds() works from the transform and the virtual shape()
 * alone, so it needs no physics state.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

ColliderShape ColliderShape::Scaled(Vector3 scale) const {
    Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ColliderShape s = *this;
    // The centre keeps the sign of the scale, so a mirrored object mirrors the offset, while the
    // dimensions use absolute values and stay non-negative.
    s.center = Vector3::Scale(center, scale);
    s.size = Vector3::Scale(Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, a);
    switch (kind) {
        case Kind::Box: break;
        case Kind::Sphere: s.radius = std::fabs(radius) * std::max({a.x, a.y, a.z}); break;
        case Kind::Capsule: {
            float along = direction == 0 ? a.x : direction == 2 ? a.z : a.y;
            float across = direction == 0 ? std::max(a.y, a.z) : direction == 2 ? std::max(a.x, a.y) : std::max(a.x, a.z);
            s.radius = std::fabs(radius) * across;
            // The height never falls below the diameter. Radius 0.5 and height 2 along y, scaled
            // by (3, 1, 1), give radius 1.5 and height max(2, 3) = 3, which is a sphere.
            s.height = std::max(std::fabs(height) * along, 2.0f * s.radius);
            break;
        }
    }
    return s;
}

// state_ is not copied and starts null, so two colliders never release the same physics state.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_), material_(other.material_) {}

Collider::~Collider() {
    if (state_) state_->backend->Release(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (state_) state_->backend->Changed(*this);
}

void Collider::OnEnable() { world().system<PhysicsWorld>().backend().Enable(*this); }

void Collider::OnDisable() {
    if (state_) state_->backend->Disable(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    const Transform& t = transform();
    ColliderShape s = shape().Scaled(t.lossyScale());
    Quaternion q = t.rotation();
    Vector3 c = t.position() + q * s.center;
    Vector3 ax = q * Vector3::Right(), ay = q * Vector3::Up(), az = q * Vector3::Forward();
    auto absv = [](Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h = s.size * 0.5f;
            // Each world extent sums the half sizes weighted by the absolute axis components. A
            // box of size (2, 4, 2) turned 90 degrees about z gets extents (2, 1, 1).
            return {c, absv(ax) * h.x + absv(ay) * h.y + absv(az) * h.z};
        }
        case ColliderShape::Kind::Sphere: return {c, Vector3{s.radius, s.radius, s.radius}};
        case ColliderShape::Kind::Capsule: {
            Vector3 axis = s.direction == 0 ? ax : s.direction == 2 ? az : ay;
            // Half the length of the segment between the cap centres: height 2 and radius 0.5 give
            // 0.5, so an upright capsule reaches 0.5 + 0.5 = 1 up and down.
            float half = std::max(0.0f, s.height * 0.5f - s.radius);
            return {c, absv(axis) * half + Vector3{s.radius, s.radius, s.radius}};
        }
    }
    return {c, Vector3::Zero()};
}

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

}  // namespace rf
