#pragma once
// A collision volume on a scene object: a box, sphere or capsule (see the subclasses), solid or a
// trigger. Volumes on the same object as an enabled Rigidbody make up that body's shape (a trigger
// there moves with the body but is a volume of its own); any other volume follows its object's
// world transform at every physics step, moved by a parent body, an animator or code, and is
// never pushed. Two volumes that belong to no body (scenery) never meet each other. The object's
// lossy scale applies to the shape. Switching a volume off (or deactivating its object) takes it
// out of the simulation at once; switching it on while it overlaps something reports a contact
// start after the next physics step.
//
// Settings are copied when a template is instantiated; the physics objects are never shared.
#include <cstdint>

#include "core/Bounds.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

namespace detail {
class PhysicsBackend;
struct ColliderState;
}  // namespace detail

// Shape of a volume in its object's space: before scaling (from Collider::shape) or after it.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box: full size along x, y, z
    float radius = 0.5f;    // sphere and capsule
    float height = 2.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z

    // The shape with a lossy scale applied: box per axis, sphere radius by the largest axis,
    // capsule height by its axis and radius by the larger of the two others.
    ColliderShape Scaled(Vector3 scale) const;
};

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // World-aligned bounding box of the volume, from its transform now (also while switched off).
    Bounds bounds() const;
    // The point of bounds() nearest to `point` (the point itself when inside).
    Vector3 ClosestPointOnBounds(Vector3 point) const { return bounds().ClosestPoint(point); }
    // The Rigidbody on this object or its nearest ancestor that has one; null when none.
    Rigidbody* attachedRigidbody() const;
    // The shape in local space, before scaling.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after changing their dimensions.
    void ShapeChanged();

private:
    friend class detail::PhysicsBackend;
    bool isTrigger_ = false;
    Vector3 center_;
    PhysicsMaterial material_;
    detail::ColliderState* state_ = nullptr;
};

}  // namespace rf
