/*
 * Keeps the dimensions of a capsule volume, passes real changes on through ShapeChanged, and
 * describes the capsule unscaled in shape().
 */
#include "platform/physics/CapsuleCollider.h"

namespace rf {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

// An axis outside 0 to 2 leaves the old direction in place, so shape() only ever reports a valid
// one.
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2 || axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace rf
