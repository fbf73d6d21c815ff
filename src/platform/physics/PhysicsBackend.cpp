// The physics backend: construction and teardown, the registry of states, building what changed,
// world settings and the reset. Bodies, volumes, joints, the step and queries have files of their own.
#include "platform/physics/PhysicsBackend.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

// Bullet's two combine callbacks are globals, so constructing a backend sets them for the whole
// process. The matrix rows must be filled before the world is built from them; SetLayersTouch and
// SetFloorLayer later change the same words in place and re-add the objects.
PhysicsBackend::PhysicsBackend() {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    for (uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
    bullet_ = std::make_unique<BulletWorld>(layerMatrix_, &floorLayers_, gravity_);
}

// The teardown order matters. Constraints go before the bodies they refer to, so TearDownBody
// finds no joints left to queue again. Objects leave the world before it is destroyed, and shapes
// are freed after the objects using them. Owners must still be alive, because TearDownBody writes
// velocities back to them.
PhysicsBackend::~PhysicsBackend() {
    DropAllPairs();
    for (JointState* j : jointStates_) DestroyConstraint(*j);
    for (BodyState* b : bodyStates_) TearDownBody(*b);
    for (ColliderState* c : colliders_)
        if (c->inWorld) RemoveFollower(*c);
    bullet_.reset();
    for (JointState* j : jointStates_) {
        // Clearing the owner's pointer keeps a component that outlives the backend from reaching a
        // deleted record.
        j->owner->state_ = nullptr;
        delete j;
    }
    for (BodyState* b : bodyStates_) {
        b->owner->state_ = nullptr;
        delete b->emptyShape;
        delete b;
    }
    for (ColliderState* c : colliders_) {
        c->owner->state_ = nullptr;
        delete c->object;
        if (c->shape) {
            // The shape is constructed in place inside a block from Bullet's aligned allocator, so
            // destroying it and freeing the block are two separate steps.
            c->shape->~btCollisionShape();
            btAlignedFree(c->shape);
        }
        delete c;
    }
}

// Creates the record on first use; later calls return the same one until the component's state
// pointer is cleared.
ColliderState& PhysicsBackend::StateOf(Collider& c) {
    if (!c.state_) {
        auto* s = new ColliderState();
        s->backend = this;
        s->owner = &c;
        s->registryIndex = static_cast<int>(colliders_.size());
        colliders_.push_back(s);
        c.state_ = s;
    }
    return *c.state_;
}

BodyState& PhysicsBackend::StateOf(Rigidbody& r) {
    if (!r.state_) {
        auto* s = new BodyState();
        s->backend = this;
        s->owner = &r;
        s->key = BodyKeyOf(r);
        // The index is the size before the push, so with three records present the new one gets 3.
        // Release relies on it to remove a record without searching.
        s->registryIndex = static_cast<int>(bodyStates_.size());
        bodyStates_.push_back(s);
        r.state_ = s;
    }
    return *r.state_;
}

JointState& PhysicsBackend::StateOf(CharacterJoint& j) {
    if (!j.state_) {
        auto* s = new JointState();
        s->backend = this;
        s->owner = &j;
        s->registryIndex = static_cast<int>(jointStates_.size());
        jointStates_.push_back(s);
        j.state_ = s;
    }
    return *j.state_;
}

// The flag keeps repeated calls from listing a record twice. RebuildObject clears the flag but
// leaves the list entry, which is why Flush tests dirty again before rebuilding.
void PhysicsBackend::MarkDirty(ColliderState& s) {
    if (s.dirty) return;
    s.dirty = true;
    s.dirtyIndex = static_cast<int>(dirtyColliders_.size());
    dirtyColliders_.push_back(&s);
}

void PhysicsBackend::MarkDirty(BodyState& s) {
    if (s.dirty) return;
    s.dirty = true;
    s.dirtyIndex = static_cast<int>(dirtyBodies_.size());
    dirtyBodies_.push_back(&s);
}

// Joints wait here until Flush can build them. TearDownBody also sends a joint back here when the
// body it was tied to goes away.
void PhysicsBackend::QueueJoint(JointState& j) {
    if (j.queued) return;
    j.queued = true;
    j.queueIndex = static_cast<int>(jointQueue_.size());
    jointQueue_.push_back(&j);
}

// Gives null unless the body exists in Bullet and is in the world. It does not flush, so callers
// that must see pending changes call Flush first.
BodyState* PhysicsBackend::BuiltBody(Rigidbody& r) {
    BodyState* b = r.state_;
    return b && b->rb && b->inWorld ? b : nullptr;
}

// Applies pending changes in a fixed order: bodies, then volumes, then joints. Rebuilding an
// object for its body also settles its volumes, so the second loop skips those. Joints come last
// because a teardown in the first two loops can queue joints again, and they need the new bodies.
void PhysicsBackend::Flush() {
    if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) {
        // Indexing with the size read afresh keeps the loop valid if the list grows meanwhile.
        // Entries can be null, so each is checked.
        for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
            BodyState* b = dirtyBodies_[i];
            if (b && b->dirty) RebuildObject(b->owner->gameObject());
        }
        for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
            ColliderState* c = dirtyColliders_[i];
            if (c && c->dirty) RebuildObject(c->owner->gameObject());
        }
        dirtyBodies_.clear();
        dirtyColliders_.clear();
    }
    if (!jointQueue_.empty()) {
        // Compacts the queue in place. Joints that are switched off, already built or built just
        // now drop out, and the rest slide forward with a new queueIndex: from [built, null,
        // waiting B, waiting C], B moves to 0, C to 1 and the size becomes 2.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < jointQueue_.size(); ++i) {
            JointState* j = jointQueue_[i];
            if (!j) continue;
            if (!j->registered || j->constraint || BuildJoint(*j)) {
                j->queued = false;
                continue;
            }
            j->queueIndex = static_cast<int>(keep);
            jointQueue_[keep++] = j;  // a body is not in the simulation yet: try again later
        }
        jointQueue_.resize(keep);
    }
}

// Brings one object in line with its components: first its body, then the volumes that stand
// alone. It fills the shared scratch buffers, so a caller must not be iterating over them.
void PhysicsBackend::RebuildObject(GameObject& go) {
    std::vector<Collider*>& cols = scratchColliders_;
    cols.clear();
    go.GetComponents(cols);
    Rigidbody* rbComp = go.GetComponent<Rigidbody>();
    BodyState* body = rbComp ? rbComp->state_ : nullptr;
    bool bodyLive = body && body->registered;

    // The body is built anew only when it or its solid volumes changed; a trigger or a child
    // volume switching on and off leaves it alone.
    std::vector<ColliderState*>& parts = scratchParts_;
    parts.clear();
    bool partChanged = false;
    if (bodyLive)
        for (Collider* c : cols)
            if (c->state_ && c->state_->registered && !c->isTrigger()) {
                parts.push_back(c->state_);
                partChanged = partChanged || c->state_->dirty;
            }
    // Comparing the part lists catches volumes that came, went or turned into triggers: if B of
    // [A, B] becomes a trigger, [A] differs and the body is rebuilt. The last test catches a body
    // switched on or off.
    if (body && (body->dirty || partChanged || parts != body->parts || bodyLive != (body->rb != nullptr))) {
        // The teardown saves the velocities into the component and BuildBody reads them back, so a
        // rebuild keeps a dynamic body moving.
        TearDownBody(*body);
        if (bodyLive) BuildBody(*body, parts);
    }
    if (body) body->dirty = false;

    // The object's own Rigidbody counts as the carrier even when it is switched off; the search
    // upwards happens only when the object has none.
    Rigidbody* attached = rbComp ? rbComp : NearestBodyAbove(go);
    for (Collider* c : cols) {
        ColliderState* s = c->state_;
        if (!s) continue;
        // This must run after the body is built, since BuildBody sets s->body on the volumes it
        // took. A registered trigger beside a live body is therefore alone and gets its own
        // object, attached to that body.
        bool alone = s->registered && !s->body;
        // A volume already in the world is taken out when it has joined a body, was switched off,
        // changed, or has a new carrier. If it still stands alone, the next line adds it again.
        if (s->inWorld && (!alone || s->dirty || s->attached.Get() != attached)) RemoveFollower(*s);
        if (alone && !s->inWorld) AddFollower(*s, attached);
        s->dirty = false;
    }
}

// Call this before the removal, while the object's pairs are still in the cache. After
// DropAllPairs it adds 0.
void PhysicsBackend::CountRemovalScan() {
    removalPairScans_ += static_cast<uint64_t>(bullet_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsBackend::DropAllPairs() {
    // Each removal is a constant-time hash lookup, so this is linear in the pairs.
    struct Every : btOverlapCallback {
        // Returning true tells Bullet's cache to remove the pair it has just presented.
        bool processOverlap(btBroadphasePair&) override { return true; }
    } every;
    bullet_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&every, &bullet_->dispatcher);
}

// Each body keeps its inWorld flag, so TearDownBody still takes it out of Bullet, while EraseBody
// finds an empty list and returns at once.
void PhysicsBackend::WorldClosing() {
    DropAllPairs();
    // Nothing steps again; bodies leaving now need not be found in the list one by one.
    bodies_.clear();
}

// Bodies are built with world gravity disabled, so the world's setting does not reach them and
// each one is updated here. Waking them matters: a sleeping body would otherwise hang still under
// the new gravity.
void PhysicsBackend::SetGravity(Vector3 g) {
    gravity_ = g;
    bullet_->world.setGravity(Bt(g));
    for (BodyState* b : bodies_)
        if (!b->rb->isKinematicObject() && b->owner->useGravity_) {
            b->rb->setGravity(Bt(g));
            b->rb->activate(true);
        }
}

bool PhysicsBackend::LayersTouch(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((layerMatrix_[a] >> b) & 1u) != 0;
}

// Keeps the matrix symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
// together. Out-of-range layers and unchanged values return early, which avoids the costly
// re-adding.
void PhysicsBackend::SetLayersTouch(int a, int b, bool touch) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || LayersTouch(a, b) == touch) return;
    if (touch) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    ReaddAll();
}

void PhysicsBackend::ReaddAll() {
    // Re-adding every object in its current order makes the broadphase apply the new filter to
    // old and new pairs alike, and keeps the simulation's order (so determinism holds).
    btCollisionObjectArray& array = bullet_->world.getCollisionObjectArray();
    // The objects are copied first because removal reorders Bullet's own array. Activation states
    // are saved too, as adding an object can change them.
    std::vector<btCollisionObject*> objects(static_cast<std::size_t>(array.size()));
    std::vector<int> states(objects.size());
    for (int i = 0; i < array.size(); ++i) {
        objects[static_cast<std::size_t>(i)] = array[i];
        states[static_cast<std::size_t>(i)] = array[i]->getActivationState();
    }
    for (btCollisionObject* o : objects) bullet_->world.removeCollisionObject(o);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Group 1 with mask -1 passes Bullet's bit test for each pair, so the masks themselves
        // reject nothing.
        if (btRigidBody* rb = btRigidBody::upcast(objects[i])) bullet_->world.addRigidBody(rb, 1, -1);
        else bullet_->world.addCollisionObject(objects[i], 1, -1);
        objects[i]->forceActivationState(states[i]);
    }
}

bool PhysicsBackend::IsFloorLayer(int layer) const {
    return layer >= 0 && layer < 32 && ((floorLayers_ >> layer) & 1u) != 0;
}

// Changing the mask alone would leave existing pairs as they are, hence the re-adding.
void PhysicsBackend::SetFloorLayer(int layer, bool floor) {
    if (layer < 0 || layer > 31 || IsFloorLayer(layer) == floor) return;
    if (floor) floorLayers_ |= 1u << layer;
    else floorLayers_ &= ~(1u << layer);
    ReaddAll();
}

int PhysicsBackend::pairCount() const {
    return bullet_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

void PhysicsBackend::Refilter(btCollisionObject& object) {
    // Out and in again: the broadphase finds the object's pairs anew through the filter.
    int state = object.getActivationState();
    if (btRigidBody* rb = btRigidBody::upcast(&object)) {
        bullet_->world.removeRigidBody(rb);
        bullet_->world.addRigidBody(rb, 1, -1);
    } else {
        bullet_->world.removeCollisionObject(&object);
        bullet_->world.addCollisionObject(&object, 1, -1);
    }
    // The forced call also restores DISABLE_DEACTIVATION, and a sleeping object stays asleep
    // through the refilter.
    object.forceActivationState(state);
}

// Negative thresholds become 0. The stored values also reach bodies built later, through
// ApplyBodySettings.
void PhysicsBackend::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(0.0f, linear);
    sleepAngular_ = std::max(0.0f, angular);
    for (BodyState* b : bodies_) b->rb->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

// A volume is either part of a body or a follower, so nothing is counted twice: a body with two
// solid volumes and a trigger gives 3.
int PhysicsBackend::volumeCount() const {
    int n = static_cast<int>(followers_.size());
    for (const BodyState* b : bodies_) n += static_cast<int>(b->parts.size());
    return n;
}

void PhysicsBackend::ObjectLayerChanged(GameObject& go) {
    int layer = go.layer();
    if (Rigidbody* r = go.GetComponent<Rigidbody>())
        if (BodyState* b = BuiltBody(*r)) {
            // The entry must hold the new layer before Refilter looks for pairs. Volumes inside
            // the body's shape need no update of their own, since they sit on the same object and
            // share this entry.
            b->entry.layer = layer;
            Refilter(*b->rb);
        }
    scratchColliders_.clear();
    go.GetComponents(scratchColliders_);
    for (Collider* c : scratchColliders_) {
        ColliderState* s = c->state_;
        if (!s || !s->inWorld) continue;
        s->entry.layer = layer;
        Refilter(*s->object);
    }
}

// Throws the Bullet world away and builds a new one from the current settings, keeping the
// component records. Contact history and undelivered contact starts go too, so nothing from the
// old world is reported in the new one.
void PhysicsBackend::ResetSimulation() {
    DropAllPairs();  // the old world goes as a whole, so its pairs need no cleaning one by one
    for (JointState* j : jointStates_) DestroyConstraint(*j);
    for (BodyState* b : bodyStates_) TearDownBody(*b);
    for (ColliderState* c : colliders_) {
        RemoveFollower(*c);
        delete c->object;
        c->object = nullptr;
    }
    bullet_.reset();
    bullet_ = std::make_unique<BulletWorld>(layerMatrix_, &floorLayers_, gravity_);
    previous_.Clear();
    current_.Clear();
    starts_.clear();
    aabbsStale_ = false;

    // Everything switched on is set up again in creation order.
    for (BodyState* b : dirtyBodies_)
        if (b) b->dirty = false;
    for (ColliderState* c : dirtyColliders_)
        if (c) c->dirty = false;
    dirtyBodies_.clear();
    dirtyColliders_.clear();
    std::vector<std::pair<uint64_t, Component*>> items;
    for (BodyState* b : bodyStates_)
        if (b->registered) {
            // The flag is set without listing the record. Here it forces RebuildObject to build
            // and tells the loop below which objects are still to do.
            b->dirty = true;
            items.emplace_back(b->owner->order(), b->owner);
        }
    for (ColliderState* c : colliders_)
        if (c->registered) {
            c->dirty = true;
            items.emplace_back(c->owner->order(), c->owner);
        }
    std::sort(items.begin(), items.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& item : items) {
        Component* comp = item.second;
        bool dirty = false;
        if (auto* r = dynamic_cast<Rigidbody*>(comp)) dirty = r->state_->dirty;
        else if (auto* c = dynamic_cast<Collider*>(comp)) dirty = c->state_->dirty;
        // RebuildObject clears the flag on the object's body and volumes alike. With a body of
        // order 4 and volumes of 5 and 6, the object is rebuilt at 4 and skipped at 5 and 6.
        if (dirty) RebuildObject(comp->gameObject());
    }

    // QueueJoint ignores joints already marked as queued, so the marks must be cleared before the
    // queue is filled again in creation order.
    for (JointState* j : jointQueue_)
        if (j) j->queued = false;
    jointQueue_.clear();
    std::vector<JointState*> joints;
    for (JointState* j : jointStates_)
        if (j->registered) joints.push_back(j);
    std::sort(joints.begin(), joints.end(),
              [](const JointState* x, const JointState* y) { return x->owner->order() < y->owner->order(); });
    for (JointState* j : joints) QueueJoint(*j);
    Flush();
}

}  // namespace rf::detail
