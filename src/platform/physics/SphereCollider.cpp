/*
 * Describes a sphere to the physics as a ColliderShape and reports radius changes, ignoring a
 * radius equal to the current one.
 */
#include "platform/physics/SphereCollider.h"

namespace rf {

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace rf
