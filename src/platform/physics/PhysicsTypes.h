#pragma once
// Plain records and enumerations of the rigid-body physics: force modes, body constraints, the
// surface material of a volume, what a ray cast or a contact reports.
#include <cstdint>

#include "core/Vector3.h"

namespace rf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How Rigidbody::AddForce reads its vector: a force (newtons, over the next step), an
// acceleration (over the next step, mass ignored), an impulse (momentum change at once) or a
// velocity change (at once, mass ignored).
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

// Bit flags freezing a body's motion along world axes. 84 = FreezePositionY | FreezeRotationX |
// FreezeRotationZ: the body slides on the ground and turns only about the vertical axis.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction : uint8_t { Ignore, Collide };

// Surface of a volume. Where two volumes touch, the friction and the bounciness used are the
// averages of the two volumes' values.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0 no bounce, 1 full bounce
};

// A solid contact start as one side sees it.
struct Collision {
    Collider* collider = nullptr;    // the other volume
    Rigidbody* rigidbody = nullptr;  // the other volume's body, may be null
    Vector3 point;                   // a contact point in world space
    Vector3 normal;                  // unit normal pointing from the other volume towards this one
    Vector3 relativeVelocity;        // this side's velocity minus the other's, before the step

    GameObject& gameObject() const;  // the other volume's object
    Transform& transform() const;
};

// What a ray cast hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // surface normal at the hit, unit length
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit volume's body, may be null

    Transform& transform() const;  // the hit volume's transform (collider must be set)
};

}  // namespace rf
