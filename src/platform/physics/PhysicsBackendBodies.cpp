// The physics backend's bodies: a Rigidbody's life, building its Bullet body from its volumes, and
// what code does to a body (velocities, forces, moves, sleep).
#include "platform/physics/PhysicsBackend.h"

#include "core/MathUtil.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

// Only records the wish; the Bullet body appears at the next Flush, so several changes before then
// cost one build.
void PhysicsBackend::Enable(Rigidbody& r) {
    BodyState& s = StateOf(r);
    s.registered = true;
    MarkDirty(s);
}

// The body leaves the simulation at once, with its velocities kept in the component for the next
// Enable.
void PhysicsBackend::Disable(Rigidbody& r) {
    BodyState* s = r.state_;
    if (!s) return;
    s->registered = false;
    TearDownBody(*s);
    // The object's volumes go on alone.
    scratchColliders_.clear();
    r.gameObject().GetComponents(scratchColliders_);
    // This walks the shared scratch buffer, so nothing in the loop may call RebuildObject, which
    // refills it. MarkDirty merely lists the volumes for the next Flush.
    for (Collider* c : scratchColliders_)
        if (c->state_ && c->state_->registered) MarkDirty(*c->state_);
}

// Takes the record out of each list that may still point to it before deleting it. The empty shape
// goes after the teardown, because the Bullet body may be using it.
void PhysicsBackend::Release(Rigidbody& r) {
    BodyState* s = r.state_;
    if (!s) return;
    TearDownBody(*s);
    if (s->dirty) Unlist(dirtyBodies_, s, s->dirtyIndex);
    if (s->movePending) std::erase(moves_, s);
    delete s->emptyShape;
    // The last record fills the gap: releasing B from [A, B, C, D] puts D at index 1 and shortens
    // the list. If the record is itself the last, it is assigned to itself and popped.
    BodyState* last = bodyStates_.back();
    bodyStates_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    bodyStates_.pop_back();
    r.state_ = nullptr;
    delete s;
}

// Expects a torn-down state, since it overwrites rb and compound without freeing them. The shape
// depends on the number of parts: an empty shape for none, the volume's own shape for one, a
// compound for more.
void PhysicsBackend::BuildBody(BodyState& b, const std::vector<ColliderState*>& parts) {
    Rigidbody& r = *b.owner;
    Transform& t = r.transform();
    Vector3 scale = t.lossyScale();
    btCollisionShape* shape = nullptr;
    b.offset = Vector3::Zero();
    if (parts.empty()) {
        if (!b.emptyShape) b.emptyShape = new btEmptyShape();
        shape = b.emptyShape;
    } else if (parts.size() == 1) {
        PlaceShape(*parts[0], scale);
        shape = parts[0]->shape;
        // A single volume needs no compound: the body's origin moves to the volume's centre
        // instead. With an offset of (0, 2, 0) and an unrotated object at (5, 0, 0), the Bullet
        // body sits at (5, 2, 0).
        b.offset = parts[0]->offset;
    } else {
        // Here each child carries its own offset and the body's offset stays zero, so the centre
        // of mass is the object's origin.
        b.compound = new btCompoundShape(true, static_cast<int>(parts.size()));
        for (ColliderState* p : parts) {
            PlaceShape(*p, scale);
            b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(p->offset)), p->shape);
        }
        shape = b.compound;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->body = &b;
        parts[i]->childIndex = static_cast<int>(i);
    }
    // This has to be a copy, as the caller passes its scratch buffer. RebuildObject later compares
    // against it to see whether the parts changed.
    b.parts = parts;
    b.builtScale = scale;

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape, btVector3(0, 0, 0));
    b.rb = new btRigidBody(info);
    b.entry = PhysicsEntry{};
    b.entry.body = &b;
    b.entry.layer = r.gameObject().layer();
    b.entry.bodyKey = b.key;
    b.entry.collides = !parts.empty();
    b.rb->setUserPointer(&b.entry);
    // Without this flag addRigidBody would overwrite the gravity that ApplyBodySettings gives a
    // dynamic body.
    b.rb->setFlags(BT_DISABLE_WORLD_GRAVITY);  // gravity per body; no gyroscopic term
    btTransform pose = PoseWithOffset(t, b.offset);
    b.rb->setWorldTransform(pose);
    // Starting both poses equal keeps Bullet from reading a jump, and so a false velocity, into
    // the first step.
    b.rb->setInterpolationWorldTransform(pose);
    // Must come before addRigidBody: the body was constructed with mass 0, which Bullet treats as
    // static when adding it. It also needs b.parts in place, for inertia and material, and sets
    // the factors used just below.
    ApplyBodySettings(b);
    if (!r.isKinematic_) {
        // Restores the velocity kept in the component, with frozen axes zeroed by the factors.
        b.rb->setLinearVelocity(Bt(r.velocity_) * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(Bt(r.angularVelocity_) * b.rb->getAngularFactor());
        b.rb->setInterpolationLinearVelocity(b.rb->getLinearVelocity());
        b.rb->setInterpolationAngularVelocity(b.rb->getAngularVelocity());
    }
    bullet_->world.addRigidBody(b.rb, 1, -1);
    // A kinematic body is kept from sleeping; a dynamic one starts awake, so a rebuild also wakes
    // a body that slept.
    b.rb->forceActivationState(r.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0);
    b.inWorld = true;
    b.syncedVersion = t.version();
    // The depth must be set before InsertBody, which sorts by it.
    b.depth = DepthOf(t);
    InsertBody(b);
}

// Copies the component's settings onto the existing Bullet body. BuildBody uses it for a new body
// and SettingsChanged for a live one, so it must work both in and out of the world.
void PhysicsBackend::ApplyBodySettings(BodyState& b) {
    Rigidbody& r = *b.owner;
    btRigidBody& rb = *b.rb;
    b.entry.upright = !r.isKinematic_ && HasFlag(r.constraints_, RigidbodyConstraints::FreezePositionY) &&
                      HasFlag(r.constraints_, RigidbodyConstraints::FreezeRotationX) &&
                      HasFlag(r.constraints_, RigidbodyConstraints::FreezeRotationZ);
    if (r.isKinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Setting mass 0 makes Bullet flag the body as static, so the flags are corrected after
        // setMassProps, not before.
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearFactor(btVector3(1, 1, 1));
        rb.setAngularFactor(btVector3(1, 1, 1));
        rb.setGravity(btVector3(0, 0, 0));
    } else {
        // The lower bound keeps a dynamic body dynamic, because Bullet takes mass 0 to mean
        // static.
        float mass = std::max(r.mass_, 1e-6f);
        btVector3 inertia(0, 0, 0);
        // An empty shape has no inertia to compute, so a stand-alone value is used: mass 2 gives
        // 0.2 about each axis.
        if (b.parts.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        else rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        RigidbodyConstraints k = r.constraints_;
        btVector3 linear(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                         HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                         HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
        btVector3 angular(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                          HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                          HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
        // A frozen axis also gets no inertia response, so that an upright body turning about y
        // never picks up the slightest tilt from off-diagonal round-off.
        inertia *= angular;
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(mass, inertia);
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        // Removes motion the body already had along axes that have just been frozen.
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.setGravity(r.useGravity_ ? Bt(gravity_) : btVector3(0, 0, 0));
    }
    rb.setDamping(DampingFor(r.drag_, dampingDt_), DampingFor(r.angularDrag_, dampingDt_));
    rb.setSleepingThresholds(sleepLinear_, sleepAngular_);
    // The body has a single friction and bounciness, taken from its first part; the materials of
    // further parts have no effect on it.
    PhysicsMaterial material = b.parts.empty() ? PhysicsMaterial{} : b.parts[0]->owner->material();
    rb.setFriction(material.friction);
    rb.setRestitution(material.bounciness);
    // Refreshes the world-space inertia at once, since AddTorque may read it before the next step.
    rb.updateInertiaTensor();
}

// Sorted by depth and then by creation order, which puts parents ahead of children and keeps the
// order repeatable.
void PhysicsBackend::InsertBody(BodyState& b) {
    auto before = [](const BodyState* x, const BodyState* y) {
        if (x->depth != y->depth) return x->depth < y->depth;
        return x->owner->order() < y->owner->order();
    };
    bodies_.insert(std::upper_bound(bodies_.begin(), bodies_.end(), &b, before), &b);
}

// A missing body is accepted, as happens after WorldClosing has emptied the list.
void PhysicsBackend::EraseBody(BodyState& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it != bodies_.end()) bodies_.erase(it);
}

// Undoes BuildBody and may be called on a body that was not built. The record, its registration
// and its empty shape remain.
void PhysicsBackend::TearDownBody(BodyState& b) {
    if (b.rb) {
        Rigidbody& r = *b.owner;
        // The Bullet body and the component can disagree between a kinematic switch and the next
        // Flush. Velocities are saved only when both are dynamic, so the component's stored values
        // survive otherwise.
        if (!b.rb->isKinematicObject() && !r.isKinematic_) {
            r.velocity_ = Rf(b.rb->getLinearVelocity());
            r.angularVelocity_ = Rf(b.rb->getAngularVelocity());
        }
        // The loop ends only because DestroyConstraint takes the joint off this list. Joints still
        // switched on are queued, so Flush can tie them to the rebuilt body.
        while (!b.joints.empty()) {
            JointState* j = b.joints.back();
            DestroyConstraint(*j);
            if (j->registered) QueueJoint(*j);
        }
        if (b.inWorld) {
            CountRemovalScan();
            bullet_->world.removeRigidBody(b.rb);
            EraseBody(b);
            b.inWorld = false;
        }
        delete b.rb;
        b.rb = nullptr;
    }
    // The compound goes after the Bullet body that points to it. Its child shapes belong to the
    // volumes and are left intact.
    delete b.compound;
    b.compound = nullptr;
    // Clearing the link lets RebuildObject treat these volumes as standing alone.
    for (ColliderState* p : b.parts) p->body = nullptr;
    b.parts.clear();
}

// Without a built body there is nothing to update, since BuildBody reads the same fields later. Of
// these settings only upright bears on which pairs may meet, so a refilter is needed just when it
// flips.
void PhysicsBackend::SettingsChanged(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) return;
    bool upright = b->entry.upright;
    ApplyBodySettings(*b);
    if (b->entry.upright != upright) Refilter(*b->rb);
}

// The switch goes through a full rebuild at the next Flush; a body that is off picks the flag up
// when it is built.
void PhysicsBackend::KinematicChanged(Rigidbody& r) {
    if (r.state_ && r.state_->registered) MarkDirty(*r.state_);
}

Vector3 PhysicsBackend::Velocity(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    return b ? Rf(b->rb->getLinearVelocity()) : r.velocity_;
}

Vector3 PhysicsBackend::AngularVelocity(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    return b ? Rf(b->rb->getAngularVelocity()) : r.angularVelocity_;
}

// Before the body is built the value waits in the component and BuildBody applies it. A kinematic
// body ignores the call. On a live body frozen axes are dropped: with X frozen, (3, 0, 4) becomes
// (0, 0, 4).
void PhysicsBackend::SetVelocity(Rigidbody& r, Vector3 v) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) {
        r.velocity_ = v;
        return;
    }
    if (b->rb->isKinematicObject()) return;
    b->rb->setLinearVelocity(Bt(v) * b->rb->getLinearFactor());
    b->rb->activate(true);
}

void PhysicsBackend::SetAngularVelocity(Rigidbody& r, Vector3 w) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) {
        r.angularVelocity_ = w;
        return;
    }
    if (b->rb->isKinematicObject()) return;
    b->rb->setAngularVelocity(Bt(w) * b->rb->getAngularFactor());
    b->rb->activate(true);
}

// Reads the simulated pose unless the transform has changed since the last sync, in which case the
// transform wins. The rotated offset is taken off again: a body at (5, 2, 0) with offset (0, 2, 0)
// and no rotation gives (5, 0, 0).
Vector3 PhysicsBackend::Position(Rigidbody& r) {
    BodyState* b = BuiltBody(r);
    if (!b || r.transform().version() != b->syncedVersion) return r.transform().position();
    const btTransform& t = b->rb->getWorldTransform();
    return Rf(t.getOrigin()) - Rf(t.getRotation()) * b->offset;
}

Quaternion PhysicsBackend::Rotation(Rigidbody& r) {
    BodyState* b = BuiltBody(r);
    if (!b || r.transform().version() != b->syncedVersion) return r.transform().rotation();
    return Rf(b->rb->getWorldTransform().getRotation());
}

Vector3 PhysicsBackend::WorldCenterOfMass(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) return r.transform().position();
    const Transform& t = r.transform();
    // The transform has moved ahead of the body, so the centre is computed from the new pose
    // rather than read from Bullet.
    if (t.version() != b->syncedVersion) return t.position() + t.rotation() * b->offset;
    return Rf(b->rb->getWorldTransform().getOrigin());
}

// A null position or rotation keeps the current one. Both are worked out before the transform is
// written, because that write changes the version Position and Rotation depend on.
void PhysicsBackend::Teleport(Rigidbody& r, const Vector3* position, const Quaternion* rotation) {
    Flush();
    Transform& t = r.transform();
    BodyState* b = BuiltBody(r);
    Vector3 p = position ? *position : (b ? Position(r) : t.position());
    Quaternion q = rotation ? rotation->Normalized() : (b ? Rotation(r) : t.rotation());
    t.SetPositionAndRotation(p, q);
    if (!b) return;
    btTransform pose(Bt(q), Bt(p + q * b->offset));
    b->rb->setWorldTransform(pose);
    // Moving the interpolation pose as well makes this a jump rather than motion to be turned into
    // velocity.
    b->rb->setInterpolationWorldTransform(pose);
    if (!b->rb->isKinematicObject()) b->rb->activate(true);
    // Recorded after the transform is written, so this change is not taken for an outside edit.
    b->syncedVersion = t.version();
    aabbsStale_ = true;
}

// Only stores the target. Position and rotation are kept separately and the latest call wins for
// each; movePending keeps the body from being listed twice, and Release removes a pending entry.
void PhysicsBackend::Move(Rigidbody& r, const Vector3* position, const Quaternion* rotation) {
    BodyState& b = StateOf(r);
    if (position) {
        b.hasMovePosition = true;
        b.movePosition = *position;
    }
    if (rotation) {
        b.hasMoveRotation = true;
        b.moveRotation = rotation->Normalized();
    }
    if (!b.movePending) {
        b.movePending = true;
        moves_.push_back(&b);
    }
}

void PhysicsBackend::AddForce(Rigidbody& r, Vector3 force, ForceMode mode) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) {
        if (r.isKinematic_) return;
        // Without a built body only the instant modes take effect: an impulse of 10 on mass 2 adds
        // 5 to the stored velocity. Force and Acceleration are dropped.
        if (mode == ForceMode::Impulse) r.velocity_ += force / std::max(r.mass_, 1e-6f);
        else if (mode == ForceMode::VelocityChange) r.velocity_ += force;
        return;
    }
    btRigidBody& rb = *b->rb;
    if (rb.isKinematicObject()) return;
    // The mass is recovered from Bullet's inverse so that the mass-independent modes cancel out:
    // at mass 2 an acceleration of 3 is applied as a force of 6. The lower bound prevents division
    // by zero.
    float mass = 1.0f / std::max(rb.getInvMass(), 1e-12f);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(Bt(force)); break;
        case ForceMode::Acceleration: rb.applyCentralForce(Bt(force * mass)); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(Bt(force)); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(Bt(force * mass)); break;
    }
    rb.activate(true);
}

void PhysicsBackend::AddForceAtPosition(Rigidbody& r, Vector3 force, Vector3 position, ForceMode mode) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b) {
        // With no body there is no centre of mass to turn about, so the position is ignored.
        AddForce(r, force, mode);
        return;
    }
    btRigidBody& rb = *b->rb;
    if (rb.isKinematicObject()) return;
    float mass = 1.0f / std::max(rb.getInvMass(), 1e-12f);
    // Bullet expects the point relative to the centre of mass, in world axes; the lever arm is
    // what adds the turning part.
    btVector3 rel = Bt(position) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(Bt(force), rel); break;
        case ForceMode::Acceleration: rb.applyForce(Bt(force * mass), rel); break;
        case ForceMode::Impulse: rb.applyImpulse(Bt(force), rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(Bt(force * mass), rel); break;
    }
    rb.activate(true);
}

// Unlike AddForce, this drops the torque in every mode when the body is not built.
void PhysicsBackend::AddTorque(Rigidbody& r, Vector3 torque, ForceMode mode) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b || b->rb->isKinematicObject()) return;
    btRigidBody& rb = *b->rb;
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(Bt(torque)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(Bt(torque)); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass ignored: scale by the inertia about the torque's direction.
            btVector3 w = Bt(torque) * rb.getAngularFactor();
            btVector3 inertiaTorque = rb.getInvInertiaTensorWorld().inverse() * w;
            if (mode == ForceMode::Acceleration) rb.applyTorque(inertiaTorque);
            else rb.applyTorqueImpulse(inertiaTorque);
            break;
        }
    }
    rb.activate(true);
}

// Does not flush, so it reports the body as it stands; unbuilt and kinematic bodies count as
// awake.
bool PhysicsBackend::IsSleeping(Rigidbody& r) {
    BodyState* b = BuiltBody(r);
    return b && !b->rb->isKinematicObject() && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBackend::Sleep(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b || b->rb->isKinematicObject()) return;
    // Zeroing the velocities keeps the body from resuming its old motion when something wakes it.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBackend::WakeUp(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    // Activating also resets Bullet's deactivation timer, so the body does not fall asleep again
    // at once.
    if (b && !b->rb->isKinematicObject()) b->rb->activate(true);
}

}  // namespace rf::detail
