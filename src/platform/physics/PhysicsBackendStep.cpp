// The physics backend's step: transforms moved by code go in, Bullet simulates, poses come back,
// and the contacts that started are delivered in a fixed order.
#include "platform/physics/PhysicsBackend.h"

#include "platform/FrameProfile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

// Advances the simulation by one step and reports the contacts that began in it. Pending builds
// and transforms moved by code go into Bullet first, then requested moves, then the volumes that
// follow other objects. After Bullet has run, the poses are written back before contacts are
// detected and delivered, so callbacks see transforms that match the simulation. The velocity and
// awake flag saved before the step are what WriteBack and DetectContacts later rely on. Contact
// starts come from comparing the touching pairs of this step with those of the previous one.
void PhysicsBackend::Step(float dt, FrameProfile* profile) {
    if (!(dt > 0.0f)) return;
    const FrameProfile::Key stage = FrameProfile::Text("PhysicsWorld");
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("bodies from transforms"));
        // The damping value handed to Bullet depends on the step length, so a new dt means working
        // it out again for the bodies already built.
        if (dt != dampingDt_) {
            dampingDt_ = dt;
            for (BodyState* b : bodies_)
                b->rb->setDamping(DampingFor(b->owner->drag_, dt), DampingFor(b->owner->angularDrag_, dt));
        }
        Flush();
        SyncBodies();      // transforms moved by code first, so that a move keeps what code set
        ApplyMoves();
        SyncFollowers();   // volumes carried by the bodies just moved
        for (BodyState* b : bodies_) {
            // The solver changes velocities on impact, so the speed at which things met has to be
            // saved before the step.
            b->velocityBeforeStep = Rf(b->rb->getLinearVelocity());
            b->awakeBeforeStep = b->rb->isActive();
        }
    }
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("Bullet step"));
        // With zero substeps Bullet advances by exactly dt in one go, instead of saving up time
        // for fixed steps and interpolating between them.
        bullet_->world.stepSimulation(dt, 0, dt);
    }
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("transforms from bodies"));
        WriteBack();
    }
    // The bodies have moved since Bullet last computed their bounds, so the next query must
    // refresh them.
    aabbsStale_ = true;
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("contact detection"));
        DetectContacts();
    }
    ProfileScope scope(profile, stage, FrameProfile::Text("contact delivery"));
    DeliverContacts();
}

void PhysicsBackend::ApplyMoves() {
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        BodyState* b = moves_[i];
        bool hasPosition = b->hasMovePosition, hasRotation = b->hasMoveRotation;
        // The flags are cleared before the check below, so a body outside the world drops its
        // request instead of keeping it marked as pending.
        b->movePending = b->hasMovePosition = b->hasMoveRotation = false;
        if (!b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        const btTransform& current = rb.getWorldTransform();
        Quaternion now = Rf(current.getRotation());
        Quaternion q = hasRotation ? b->moveRotation : now;
        // With only a rotation requested, the transform's position is worked back from the body's
        // pose, so the turn is about the transform's origin. For example, an unrotated body at (0,
        // 1, 0) with offset (0, 1, 0) gives p = (0, 0, 0); a quarter turn about z then puts the
        // body at (-1, 0, 0).
        Vector3 p = hasPosition ? b->movePosition : Rf(current.getOrigin()) - now * b->offset;
        btTransform pose(Bt(q), Bt(p + q * b->offset));
        rb.setWorldTransform(pose);
        if (!rb.isKinematicObject()) {
            // Dynamic: placed there now; the solver sorts out what it overlaps.
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        // A kinematic body keeps its previous pose as the interpolation pose, so Bullet gives it
        // the velocity that carries it there during the step and it pushes what is in the way.
        Transform& t = b->owner->transform();
        t.SetPositionAndRotation(p, q);
        // Recording the version keeps the next SyncBodies from taking this write for a move made
        // by code and placing the body again.
        b->syncedVersion = t.version();
    }
    moves_.clear();
}

void PhysicsBackend::SyncBodies() {
    scratchBodies_.clear();
    for (BodyState* b : bodies_) {
        Transform& t = b->owner->transform();
        uint64_t v = t.version();
        if (v == b->syncedVersion) continue;
        // The shapes were built for the old scale, so a new pose is not enough. The body is set
        // aside and rebuilt after the loop.
        if (t.lossyScale() != b->builtScale) {
            b->dirty = true;  // built anew below
            scratchBodies_.push_back(b);
            continue;
        }
        btTransform pose = PoseWithOffset(t, b->offset);
        b->rb->setWorldTransform(pose);
        // Setting both poses makes this a jump: a kinematic body gets no velocity from the
        // distance covered, unlike one moved through ApplyMoves.
        b->rb->setInterpolationWorldTransform(pose);
        if (!b->rb->isKinematicObject()) b->rb->activate(true);
        b->syncedVersion = v;
        aabbsStale_ = true;
    }
    if (!scratchBodies_.empty()) {
        // Rescaled bodies are built anew (rare: a shrinking or growing body).
        scratchObjects_.clear();
        // The objects are listed before the first rebuild, so the rebuilding loop does not depend
        // on what a rebuild does to the body states.
        for (BodyState* b : scratchBodies_) scratchObjects_.push_back(&b->owner->gameObject());
        for (GameObject* go : scratchObjects_) RebuildObject(*go);
        Flush();  // joints of rebuilt bodies
    }
}

// Handles volumes that have a collision object of their own and follow a transform. Unlike bodies,
// they are rescaled in place instead of being rebuilt.
void PhysicsBackend::SyncFollowers() {
    for (ColliderState* c : followers_) {
        Transform& t = c->owner->transform();
        uint64_t v = t.version();
        if (v == c->syncedVersion) continue;
        Vector3 scale = t.lossyScale();
        if (scale != c->builtScale) {
            PlaceShape(*c, scale);
            c->object->setCollisionShape(c->shape);
            // Bullet caches collision data for each overlapping pair, made for the old shape.
            // Clearing it makes Bullet set those pairs up afresh.
            bullet_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c->object->getBroadphaseHandle(),
                                                                               &bullet_->dispatcher);
        }
        btTransform pose = PoseWithOffset(t, c->offset);
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
        c->syncedVersion = v;
        aabbsStale_ = true;
    }
}

// Does on request what PrepareQuery does when autoSync is set, but leaves refreshing the bounds to
// the next query.
void PhysicsBackend::SyncTransforms() {
    Flush();
    SyncBodies();
    SyncFollowers();
}

void PhysicsBackend::WriteBack() {
    scratchBodies_.clear();
    for (BodyState* b : bodies_) {
        btRigidBody& rb = *b->rb;
        if (rb.isKinematicObject()) continue;
        // A body asleep both before and after the step has not moved. One that fell asleep during
        // the step is still written, so its final pose is not lost.
        if (!b->awakeBeforeStep && !rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        Quaternion q = Rf(pose.getRotation());
        // Reverses PoseWithOffset: the offset is turned by the new rotation and taken off the
        // body's origin to get the transform's position.
        b->owner->transform().SetPositionAndRotation(Rf(pose.getOrigin()) - q * b->offset, q);
        // Bodies skipped above stay off this list, so if a parent's write carried one along, its
        // version still differs and SyncBodies will move it in Bullet.
        scratchBodies_.push_back(b);
    }
    // Versions are read once every body is written, since a parent's write moves its children.
    for (BodyState* b : scratchBodies_) b->syncedVersion = b->owner->transform().version();
}

// Walks Bullet's contact manifolds and collects the touching volume pairs in current_. A pair that
// is not in previous_ also gets a ContactStart, which DeliverContacts sends out later; no callback
// runs while the manifolds are being read.
void PhysicsBackend::DetectContacts() {
    // A volume without its own body uses the velocity of the body it is attached to, and zero if
    // there is none.
    auto velocityBefore = [](const ColliderState& c) {
        if (c.body) return c.body->velocityBeforeStep;
        if (Rigidbody* r = c.attached.Get())
            if (BodyState* b = r->state_; b && b->rb) return b->velocityBeforeStep;
        return Vector3::Zero();
    };
    current_.Clear();
    starts_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysicsEntry* e0 = EntryOf(m->getBody0());
        const PhysicsEntry* e1 = EntryOf(m->getBody1());
        if (!e0 || !e1) continue;
        // When a body has several volumes, the points of one manifold can belong to different
        // pairs, so they must all be looked at. Otherwise one accepted point settles the manifold.
        bool compound = (e0->body && e0->body->parts.size() > 1) || (e1->body && e1->body->parts.size() > 1);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderState* c0 = VolumeOf(e0, pt.m_index0);
            ColliderState* c1 = VolumeOf(e1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered || !c1->registered) continue;
            uint32_t lo = std::min(c0->volumeId, c1->volumeId), hi = std::max(c0->volumeId, c1->volumeId);
            // The smaller id goes into the upper half, so ids 7 and 3 give the same key as 3 and
            // 7, whichever way round Bullet lists them.
            uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
            // A touching pair goes on touching while Bullet keeps any contact point (it drops them
            // a little way apart); a new pair must really touch. The gap keeps resting contacts
            // that jitter by a hair from starting again and again.
            if (previous_.Contains(key)) {
                current_.Insert(key);
                if (!compound) break;
                continue;
            }
            // A new pair with a gap of 0.005 is passed over here, while a pair already touching
            // was accepted above at that same gap.
            if (pt.getDistance() > kTouchDistance) continue;
            if (current_.Insert(key)) {
                ContactStart s;
                Vector3 point = Rf((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                Vector3 normal = Rf(pt.m_normalWorldOnB);  // from body 1 towards body 0
                bool firstIsA = c0->owner->order() < c1->owner->order();
                ColliderState* a = firstIsA ? c0 : c1;
                ColliderState* b = firstIsA ? c1 : c0;
                s.orderA = a->owner->order();
                s.orderB = b->owner->order();
                s.a = a->owner;
                s.b = b->owner;
                s.idA = a->volumeId;
                s.idB = b->volumeId;
                s.point = point;
                // The stored normal points from b towards a, so it is flipped when the ordering by
                // order() swapped Bullet's two bodies.
                s.normal = firstIsA ? normal : -normal;
                s.velocityA = velocityBefore(*a);
                s.velocityB = velocityBefore(*b);
                starts_.push_back(std::move(s));
            }
            if (!compound) break;  // one pair per manifold
        }
    }
    // This step's pairs become the reference for the next. A pair that was not seen now is
    // forgotten and can start again later.
    std::swap(previous_, current_);
}

void PhysicsBackend::DeliverContacts() {
    if (starts_.empty()) return;
    std::sort(starts_.begin(), starts_.end(), [](const ContactStart& x, const ContactStart& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    });
    // The loop goes by index and checks the size again each time because a callback may empty
    // starts_.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const ContactStart& s = starts_[i];
        Collider* a = s.a.Get();
        Collider* b = s.b.Get();
        // Callbacks for earlier contacts may have destroyed, disabled or rebuilt either collider,
        // so both are checked again. A changed volume id means that it is no longer the volume
        // that touched.
        if (!a || !b || !a->state_ || !b->state_) continue;
        if (!a->state_->registered || !b->state_->registered) continue;
        if (a->state_->volumeId != s.idA || b->state_->volumeId != s.idB) continue;
        // One trigger is enough for both sides to get the trigger callback instead of the
        // collision one.
        bool trigger = a->isTrigger() || b->isTrigger();
        // Each side gets its own velocity minus the other's: with 5 and -2 along an axis, A sees 7
        // and B sees -7. Both records are made before the first callback, and s is not read after
        // that.
        Collision forA{b, b->attachedRigidbody(), s.point, s.normal, s.velocityA - s.velocityB};
        Collision forB{a, a->attachedRigidbody(), s.point, -s.normal, s.velocityB - s.velocityA};
        DeliverSide(*a, *b, trigger, forA);
        DeliverSide(*b, *a, trigger, forB);
        if (starts_.empty()) break;  // the simulation was reset from a callback
    }
    starts_.clear();
}

// Calls the components on the collider's own object first, then those on its rigidbody's object if
// that is a different one, so a body also hears about contacts of volumes on other objects.
void PhysicsBackend::DeliverSide(Collider& self, Collider& other, bool trigger, const Collision& collision) {
    GameObject& go = self.gameObject();
    auto deliver = [&](GameObject& target) {
        // A callback may add or remove components, so the list is read anew by index on each turn
        // instead of through iterators. The enabled check also comes right before each call, so a
        // component switched off by an earlier callback is skipped.
        for (std::size_t i = 0; i < target.components().size(); ++i) {
            Component* c = target.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (trigger) c->OnTriggerStart(other);
            else c->OnCollisionStart(collision);
        }
    };
    deliver(go);
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->gameObject() != &go) deliver(body->gameObject());
}

}  // namespace rf::detail
