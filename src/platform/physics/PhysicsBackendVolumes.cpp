// The physics backend's volumes: a Collider's life, its shape, and volumes with objects of their own
// in the simulation (followers).
#include "platform/physics/PhysicsBackend.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

// Gives the volume a fresh id each time it is switched on, so a collider switched off and on again
// counts as a new volume. The id skips 0 when the counter wraps. Nothing is built here: the state
// is only listed as dirty.
void PhysicsBackend::Enable(Collider& c) {
    ColliderState& s = StateOf(c);
    s.registered = true;
    s.volumeId = nextVolumeId_++;
    if (nextVolumeId_ == 0) nextVolumeId_ = 1;
    MarkDirty(s);
}

// A volume with its own simulation object leaves the world at once, while one that is part of a
// body only marks itself dirty. The state and its shape stay allocated until Release.
void PhysicsBackend::Disable(Collider& c) {
    ColliderState* s = c.state_;
    if (!s) return;
    s->registered = false;
    if (s->inWorld) RemoveFollower(*s);
    if (s->body) MarkDirty(*s);  // the body drops the volume at the next set-up
}

void PhysicsBackend::Changed(Collider& c) {
    ColliderState* s = c.state_;
    if (s && s->registered) MarkDirty(*s);
}

// Undoes everything that points at the state before freeing it: first the world's object, then the
// body's use of the shape, then the dirty list, and last the registry.
void PhysicsBackend::Release(Collider& c) {
    ColliderState* s = c.state_;
    if (!s) return;
    if (s->inWorld) RemoveFollower(*s);
    if (BodyState* b = s->body) {
        TearDownBody(*b);  // the body must let go of this volume's shape now
        if (b->registered) MarkDirty(*b);
    }
    if (s->dirty) Unlist(dirtyColliders_, s, s->dirtyIndex);
    delete s->object;
    if (s->shape) {
        // The shape was built by placement new in aligned memory, so it needs an explicit
        // destructor call and btAlignedFree instead of delete.
        s->shape->~btCollisionShape();
        btAlignedFree(s->shape);
    }
    // The last entry fills the freed slot, which keeps removal constant-time but changes the
    // registry's order. If this state is itself the last, it is written over itself and then
    // popped.
    ColliderState* last = colliders_.back();
    colliders_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    colliders_.pop_back();
    c.state_ = nullptr;
    delete s;
}

// Rebuilds the shape in the same memory block when there is one, so c.shape keeps its address
// across changes of size or kind. kShapeBytes must therefore hold the largest of the shapes built
// below.
void PhysicsBackend::PlaceShape(ColliderState& c, Vector3 scale) {
    ColliderShape s = c.owner->shape().Scaled(scale);
    void* mem;
    if (c.shape) {
        mem = c.shape;
        c.shape->~btCollisionShape();
    } else {
        mem = btAlignedAlloc(kShapeBytes, 16);
    }
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half{std::max(s.size.x * 0.5f, kMinDimension), std::max(s.size.y * 0.5f, kMinDimension),
                         std::max(s.size.z * 0.5f, kMinDimension)};
            SetBoxShape(mem, half);
            break;
        }
        case ColliderShape::Kind::Sphere:
            ::new (mem) btSphereShape(std::max(s.radius, kMinDimension));
            break;
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, kMinDimension);
            // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 gives a
            // cylinder of 1; height 0.8 would give -0.2 and is clamped to 0, which leaves a
            // sphere.
            float cylinder = std::max(0.0f, s.height - 2.0f * r);
            if (s.direction == 0) ::new (mem) btCapsuleShapeX(r, cylinder);
            else if (s.direction == 2) ::new (mem) btCapsuleShapeZ(r, cylinder);
            else ::new (mem) btCapsuleShape(r, cylinder);
            break;
        }
    }
    c.shape = static_cast<btCollisionShape*>(mem);
    c.builtScale = scale;
    c.offset = s.center;
}

// PlaceShape must run first, since it sets both the shape and the offset that the pose below uses.
// Without an attached body the object is static; with one it is kinematic.
void PhysicsBackend::AddFollower(ColliderState& c, Rigidbody* attached) {
    Transform& t = c.owner->transform();
    PlaceShape(c, t.lossyScale());
    if (!c.object) c.object = new btCollisionObject();
    c.object->setCollisionShape(c.shape);
    int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.owner->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setFriction(c.owner->material().friction);
    c.object->setRestitution(c.owner->material().bounciness);
    c.entry = PhysicsEntry{};
    c.entry.volume = &c;
    c.entry.layer = c.owner->gameObject().layer();
    c.entry.bodyKey = attached ? BodyKeyOf(*attached) : 0;
    c.entry.trigger = c.owner->isTrigger();
    c.entry.fixed = attached == nullptr;
    // Bullet keeps this raw pointer into the state, so the state must stay at its address while
    // the object is in the world.
    c.object->setUserPointer(&c.entry);
    c.attached = attached;
    btTransform pose = PoseWithOffset(t, c.offset);
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    bullet_->world.addCollisionObject(c.object, 1, -1);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    c.inWorld = true;
    c.followerIndex = static_cast<int>(followers_.size());
    followers_.push_back(&c);
    c.syncedVersion = t.version();
}

void PhysicsBackend::RemoveFollower(ColliderState& c) {
    if (!c.inWorld) return;
    CountRemovalScan();
    bullet_->world.removeCollisionObject(c.object);
    ColliderState* last = followers_.back();
    followers_[static_cast<std::size_t>(c.followerIndex)] = last;
    last->followerIndex = c.followerIndex;
    followers_.pop_back();
    // Set only after the swap: when c is the last follower, last is c itself and the line above
    // has just rewritten its index.
    c.followerIndex = -1;
    c.inWorld = false;
}

}  // namespace rf::detail
