/*
 * Stores the size of a box volume and reports real changes through ShapeChanged; shape() builds
 * the description afresh.
 */
#include "platform/physics/BoxCollider.h"

namespace rf {

void BoxCollider::SetSize(Vector3 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace rf
