#include "platform/physics/PhysicsBackend.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "core/MathUtil.h"
#include "platform/FrameProfile.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rf::detail {

namespace {

// Contact points at most this far apart start a contact.
constexpr float kTouchDistance = 0.001f;
// Smallest shape dimension, so that degenerate settings never reach the collision code.
constexpr float kMinDimension = 1e-4f;
// Bullet keeps a thin margin inside boxes; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;

constexpr std::size_t kShapeBytes = std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                                              sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Rf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Rf(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

// Takes a state that is going out of a work list, leaving a null: at once through the place it was
// listed at, or by a search when the list has been rebuilt since.
template <class T>
void Unlist(std::vector<T*>& list, T* item, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (index >= 0 && i < list.size() && list[i] == item) list[i] = nullptr;
    else std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
}

// The volume a contact or hit on an entry's object belongs to (`index`: child of a compound).
ColliderState* VolumeOf(const PhysicsEntry* e, int index) {
    if (!e) return nullptr;
    if (e->volume) return e->volume;
    if (!e->body) return nullptr;
    const auto& parts = e->body->parts;
    if (parts.size() == 1) return parts[0];
    if (index >= 0 && static_cast<std::size_t>(index) < parts.size()) return parts[static_cast<std::size_t>(index)];
    return nullptr;
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet damps by (1 - d)^dt per step; this gives the body max(0, 1 - drag * dt) per step of dt.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

btTransform PoseWithOffset(const Transform& t, Vector3 offset) {
    Quaternion r = t.rotation();
    return btTransform(Bt(r), Bt(t.position() + r * offset));
}

Rigidbody* NearestBodyAbove(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (Rigidbody* r = t->gameObject().GetComponent<Rigidbody>()) return r;
    return nullptr;
}

uint32_t BodyKeyOf(const Rigidbody& r) { return r.RefSlot() + 1; }

void SetBoxShape(void* mem, Vector3 half) {
    auto* box = ::new (mem) btBoxShape(Bt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
}

// Keeps pairs only for objects on layers that touch, never within one body.
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsEntry* e0 = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry* e1 = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!e0 || !e1 || !e0->collides || !e1->collides) return false;
        if (e0->bodyKey != 0 && e0->bodyKey == e1->bodyKey) return false;
        if (e0->fixed && e1->fixed) return false;
        return ((matrix[e0->layer] >> e1->layer) & 1u) != 0;
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* candidate = nullptr;
    std::vector<Collider*>* out = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        int index = w0->getCollisionObject() == candidate ? index0 : index1;
        (void)w1;
        ColliderState* c = VolumeOf(EntryOf(candidate), index);
        if (c && c->registered && (out->empty() || out->back() != c->owner)) out->push_back(c->owner);
        return 0;
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    ColliderState* best = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!e || !((mask >> e->layer) & 1u)) return false;
        if (e->trigger && !triggers) return false;
        return !(e->body && e->body->parts.empty());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = VolumeOf(EntryOf(r.m_collisionObject), index);
        if (!c || !c->registered) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = c;
        return r.m_hitFraction;
    }
};

}  // namespace

// Bullet's world: built anew by ResetSimulation.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    LayerFilter filter;
    btCollisionObject queryObject;
    btSphereShape querySphere{1.0f};
    btBoxShape queryBox{btVector3(1, 1, 1)};

    explicit BulletWorld(const uint32_t* matrix, Vector3 gravity)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        filter.matrix = matrix;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(Bt(gravity));
        world.setForceUpdateAllAabbs(false);
        // Overlaps (bodies walked into each other by MovePosition, a fast fall) are pushed apart
        // at 80% of the depth per step instead of Bullet's 20%, so crowds do not sink into each
        // other; and always by moving the bodies, never by giving them speed, so that nothing
        // pops out of the ground.
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_erp2 = 0.8f;
        info.m_splitImpulsePenetrationThreshold = 0.0f;
    }
};

// ---- construction -------------------------------------------------------------------------------

PhysicsBackend::PhysicsBackend() {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    for (uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
    bullet_ = std::make_unique<BulletWorld>(layerMatrix_, gravity_);
}

PhysicsBackend::~PhysicsBackend() {
    DropAllPairs();
    for (JointState* j : jointStates_) DestroyConstraint(*j);
    for (BodyState* b : bodyStates_) TearDownBody(*b);
    for (ColliderState* c : colliders_)
        if (c->inWorld) RemoveFollower(*c);
    bullet_.reset();
    for (JointState* j : jointStates_) {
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
            c->shape->~btCollisionShape();
            btAlignedFree(c->shape);
        }
        delete c;
    }
}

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

void PhysicsBackend::QueueJoint(JointState& j) {
    if (j.queued) return;
    j.queued = true;
    j.queueIndex = static_cast<int>(jointQueue_.size());
    jointQueue_.push_back(&j);
}

BodyState* PhysicsBackend::BuiltBody(Rigidbody& r) {
    BodyState* b = r.state_;
    return b && b->rb && b->inWorld ? b : nullptr;
}

// ---- component life -----------------------------------------------------------------------------

void PhysicsBackend::Enable(Collider& c) {
    ColliderState& s = StateOf(c);
    s.registered = true;
    s.volumeId = nextVolumeId_++;
    if (nextVolumeId_ == 0) nextVolumeId_ = 1;
    MarkDirty(s);
}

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
        s->shape->~btCollisionShape();
        btAlignedFree(s->shape);
    }
    ColliderState* last = colliders_.back();
    colliders_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    colliders_.pop_back();
    c.state_ = nullptr;
    delete s;
}

void PhysicsBackend::Enable(Rigidbody& r) {
    BodyState& s = StateOf(r);
    s.registered = true;
    MarkDirty(s);
}

void PhysicsBackend::Disable(Rigidbody& r) {
    BodyState* s = r.state_;
    if (!s) return;
    s->registered = false;
    TearDownBody(*s);
    // The object's volumes go on alone.
    scratchColliders_.clear();
    r.gameObject().GetComponents(scratchColliders_);
    for (Collider* c : scratchColliders_)
        if (c->state_ && c->state_->registered) MarkDirty(*c->state_);
}

void PhysicsBackend::Release(Rigidbody& r) {
    BodyState* s = r.state_;
    if (!s) return;
    TearDownBody(*s);
    if (s->dirty) Unlist(dirtyBodies_, s, s->dirtyIndex);
    if (s->movePending) std::erase(moves_, s);
    delete s->emptyShape;
    BodyState* last = bodyStates_.back();
    bodyStates_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    bodyStates_.pop_back();
    r.state_ = nullptr;
    delete s;
}

void PhysicsBackend::Enable(CharacterJoint& j) {
    JointState& s = StateOf(j);
    s.registered = true;
    QueueJoint(s);
}

void PhysicsBackend::Disable(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    s->registered = false;
    DestroyConstraint(*s);
}

void PhysicsBackend::Changed(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    DestroyConstraint(*s);
    if (s->registered) QueueJoint(*s);
}

void PhysicsBackend::Release(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    DestroyConstraint(*s);
    if (s->queued) Unlist(jointQueue_, s, s->queueIndex);
    JointState* last = jointStates_.back();
    jointStates_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    jointStates_.pop_back();
    j.state_ = nullptr;
    delete s;
}

bool PhysicsBackend::IsHolding(const CharacterJoint& j) const { return j.state_ && j.state_->constraint; }

// ---- building -----------------------------------------------------------------------------------

void PhysicsBackend::Flush() {
    if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) {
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
    if (body && (body->dirty || partChanged || parts != body->parts || bodyLive != (body->rb != nullptr))) {
        TearDownBody(*body);
        if (bodyLive) BuildBody(*body, parts);
    }
    if (body) body->dirty = false;

    Rigidbody* attached = rbComp ? rbComp : NearestBodyAbove(go);
    for (Collider* c : cols) {
        ColliderState* s = c->state_;
        if (!s) continue;
        bool alone = s->registered && !s->body;
        if (s->inWorld && (!alone || s->dirty || s->attached.Get() != attached)) RemoveFollower(*s);
        if (alone && !s->inWorld) AddFollower(*s, attached);
        s->dirty = false;
    }
}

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
        b.offset = parts[0]->offset;
    } else {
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
    b.rb->setFlags(BT_DISABLE_WORLD_GRAVITY);  // gravity per body; no gyroscopic term
    btTransform pose = PoseWithOffset(t, b.offset);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    ApplyBodySettings(b);
    if (!r.isKinematic_) {
        b.rb->setLinearVelocity(Bt(r.velocity_) * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(Bt(r.angularVelocity_) * b.rb->getAngularFactor());
        b.rb->setInterpolationLinearVelocity(b.rb->getLinearVelocity());
        b.rb->setInterpolationAngularVelocity(b.rb->getAngularVelocity());
    }
    bullet_->world.addRigidBody(b.rb, 1, -1);
    b.rb->forceActivationState(r.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0);
    b.inWorld = true;
    b.syncedVersion = t.version();
    b.depth = DepthOf(t);
    InsertBody(b);
}

void PhysicsBackend::ApplyBodySettings(BodyState& b) {
    Rigidbody& r = *b.owner;
    btRigidBody& rb = *b.rb;
    if (r.isKinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearFactor(btVector3(1, 1, 1));
        rb.setAngularFactor(btVector3(1, 1, 1));
        rb.setGravity(btVector3(0, 0, 0));
    } else {
        float mass = std::max(r.mass_, 1e-6f);
        btVector3 inertia(0, 0, 0);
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
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.setGravity(r.useGravity_ ? Bt(gravity_) : btVector3(0, 0, 0));
    }
    rb.setDamping(DampingFor(r.drag_, dampingDt_), DampingFor(r.angularDrag_, dampingDt_));
    rb.setSleepingThresholds(sleepLinear_, sleepAngular_);
    PhysicsMaterial material = b.parts.empty() ? PhysicsMaterial{} : b.parts[0]->owner->material();
    rb.setFriction(material.friction);
    rb.setRestitution(material.bounciness);
    rb.updateInertiaTensor();
}

void PhysicsBackend::InsertBody(BodyState& b) {
    auto before = [](const BodyState* x, const BodyState* y) {
        if (x->depth != y->depth) return x->depth < y->depth;
        return x->owner->order() < y->owner->order();
    };
    bodies_.insert(std::upper_bound(bodies_.begin(), bodies_.end(), &b, before), &b);
}

void PhysicsBackend::CountRemovalScan() {
    removalPairScans_ += static_cast<uint64_t>(bullet_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsBackend::DropAllPairs() {
    // Each removal is a constant-time hash lookup, so this is linear in the pairs.
    struct Every : btOverlapCallback {
        bool processOverlap(btBroadphasePair&) override { return true; }
    } every;
    bullet_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&every, &bullet_->dispatcher);
}

void PhysicsBackend::WorldClosing() {
    DropAllPairs();
    // Nothing steps again; bodies leaving now need not be found in the list one by one.
    bodies_.clear();
}

void PhysicsBackend::EraseBody(BodyState& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsBackend::TearDownBody(BodyState& b) {
    if (b.rb) {
        Rigidbody& r = *b.owner;
        if (!b.rb->isKinematicObject() && !r.isKinematic_) {
            r.velocity_ = Rf(b.rb->getLinearVelocity());
            r.angularVelocity_ = Rf(b.rb->getAngularVelocity());
        }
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
    delete b.compound;
    b.compound = nullptr;
    for (ColliderState* p : b.parts) p->body = nullptr;
    b.parts.clear();
}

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
    c.followerIndex = -1;
    c.inWorld = false;
}

bool PhysicsBackend::BuildJoint(JointState& j) {
    CharacterJoint& cj = *j.owner;
    Rigidbody* own = cj.gameObject().GetComponent<Rigidbody>();
    BodyState* a = own ? BuiltBody(*own) : nullptr;
    if (!a) return false;
    Rigidbody* other = cj.connectedBody_.Get();
    BodyState* b = nullptr;
    if (other) {
        b = BuiltBody(*other);
        if (!b || b == a) return false;
    }

    // Joint frame in this object's unscaled frame: x the twist axis, z the swing axis.
    Transform& ta = own->transform();
    Vector3 x = cj.axis_.Normalized();
    if (x.SqrMagnitude() == 0.0f) x = Vector3::Right();
    Vector3 z = cj.swingAxis_ - x * Vector3::Dot(cj.swingAxis_, x);
    z = z.Normalized();
    if (z.SqrMagnitude() == 0.0f) {
        z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    }
    Vector3 y = Vector3::Cross(z, x);
    btQuaternion basis;
    btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z).getRotation(basis);
    Vector3 anchor = Vector3::Scale(cj.anchor_, ta.lossyScale());
    btTransform frameInObject(basis, Bt(anchor));

    if (!cj.hasRestFrame_) {
        btTransform objectA(Bt(ta.rotation()), Bt(ta.position()));
        btTransform world = objectA * frameInObject;
        btTransform rest = world;
        if (other) {
            Transform& tb = other->transform();
            rest = btTransform(Bt(tb.rotation()), Bt(tb.position())).inverse() * world;
        }
        cj.restPosition_ = Rf(rest.getOrigin());
        cj.restRotation_ = Rf(rest.getRotation());
        cj.hasRestFrame_ = true;
    }

    float low = cj.lowTwistLimit_ * kDeg2Rad, high = cj.highTwistLimit_ * kDeg2Rad;
    if (high < low) std::swap(low, high);
    float twistCentre = (low + high) * 0.5f;
    float twistSpan = std::max((high - low) * 0.5f, 0.5f * kDeg2Rad);
    float swing1 = std::max(std::fabs(cj.swing1Limit_), 0.5f) * kDeg2Rad;
    float swing2 = std::max(std::fabs(cj.swing2Limit_), 0.5f) * kDeg2Rad;

    btTransform frameA(basis, Bt(anchor - a->offset));
    Vector3 restOrigin = other ? cj.restPosition_ - b->offset : cj.restPosition_;
    btTransform frameB(Bt(cj.restRotation_), Bt(restOrigin));
    // The constraint measures the connected body's twist relative to this one, so the range of
    // this body's twist [low, high] is centred by turning the connected frame.
    frameB = frameB * btTransform(btQuaternion(btVector3(1, 0, 0), twistCentre));
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    auto* constraint = new btConeTwistConstraint(*a->rb, rbB, frameA, frameB);
    constraint->setLimit(swing1, swing2, twistSpan);
    bullet_->world.addConstraint(constraint, !cj.enableCollision_);
    j.constraint = constraint;
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    return true;
}

void PhysicsBackend::DestroyConstraint(JointState& j) {
    if (!j.constraint) return;
    bullet_->world.removeConstraint(j.constraint);
    delete j.constraint;
    j.constraint = nullptr;
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = nullptr;
    j.b = nullptr;
}

// ---- body operations ----------------------------------------------------------------------------

void PhysicsBackend::SettingsChanged(Rigidbody& r) {
    Flush();
    if (BodyState* b = BuiltBody(r)) ApplyBodySettings(*b);
}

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
    if (t.version() != b->syncedVersion) return t.position() + t.rotation() * b->offset;
    return Rf(b->rb->getWorldTransform().getOrigin());
}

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
    b->rb->setInterpolationWorldTransform(pose);
    if (!b->rb->isKinematicObject()) b->rb->activate(true);
    b->syncedVersion = t.version();
    aabbsStale_ = true;
}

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
        if (mode == ForceMode::Impulse) r.velocity_ += force / std::max(r.mass_, 1e-6f);
        else if (mode == ForceMode::VelocityChange) r.velocity_ += force;
        return;
    }
    btRigidBody& rb = *b->rb;
    if (rb.isKinematicObject()) return;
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
        AddForce(r, force, mode);
        return;
    }
    btRigidBody& rb = *b->rb;
    if (rb.isKinematicObject()) return;
    float mass = 1.0f / std::max(rb.getInvMass(), 1e-12f);
    btVector3 rel = Bt(position) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(Bt(force), rel); break;
        case ForceMode::Acceleration: rb.applyForce(Bt(force * mass), rel); break;
        case ForceMode::Impulse: rb.applyImpulse(Bt(force), rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(Bt(force * mass), rel); break;
    }
    rb.activate(true);
}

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

bool PhysicsBackend::IsSleeping(Rigidbody& r) {
    BodyState* b = BuiltBody(r);
    return b && !b->rb->isKinematicObject() && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBackend::Sleep(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (!b || b->rb->isKinematicObject()) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBackend::WakeUp(Rigidbody& r) {
    Flush();
    BodyState* b = BuiltBody(r);
    if (b && !b->rb->isKinematicObject()) b->rb->activate(true);
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsBackend::Step(float dt, FrameProfile* profile) {
    if (!(dt > 0.0f)) return;
    const FrameProfile::Key stage = FrameProfile::Text("PhysicsWorld");
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("bodies from transforms"));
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
            b->velocityBeforeStep = Rf(b->rb->getLinearVelocity());
            b->awakeBeforeStep = b->rb->isActive();
        }
    }
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("Bullet step"));
        bullet_->world.stepSimulation(dt, 0, dt);
    }
    {
        ProfileScope scope(profile, stage, FrameProfile::Text("transforms from bodies"));
        WriteBack();
    }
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
        b->movePending = b->hasMovePosition = b->hasMoveRotation = false;
        if (!b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        const btTransform& current = rb.getWorldTransform();
        Quaternion now = Rf(current.getRotation());
        Quaternion q = hasRotation ? b->moveRotation : now;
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
        if (t.lossyScale() != b->builtScale) {
            b->dirty = true;  // built anew below
            scratchBodies_.push_back(b);
            continue;
        }
        btTransform pose = PoseWithOffset(t, b->offset);
        b->rb->setWorldTransform(pose);
        b->rb->setInterpolationWorldTransform(pose);
        if (!b->rb->isKinematicObject()) b->rb->activate(true);
        b->syncedVersion = v;
        aabbsStale_ = true;
    }
    if (!scratchBodies_.empty()) {
        // Rescaled bodies are built anew (rare: a shrinking or growing body).
        scratchObjects_.clear();
        for (BodyState* b : scratchBodies_) scratchObjects_.push_back(&b->owner->gameObject());
        for (GameObject* go : scratchObjects_) RebuildObject(*go);
        Flush();  // joints of rebuilt bodies
    }
}

void PhysicsBackend::SyncFollowers() {
    for (ColliderState* c : followers_) {
        Transform& t = c->owner->transform();
        uint64_t v = t.version();
        if (v == c->syncedVersion) continue;
        Vector3 scale = t.lossyScale();
        if (scale != c->builtScale) {
            PlaceShape(*c, scale);
            c->object->setCollisionShape(c->shape);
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
        if (!b->awakeBeforeStep && !rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        Quaternion q = Rf(pose.getRotation());
        b->owner->transform().SetPositionAndRotation(Rf(pose.getOrigin()) - q * b->offset, q);
        scratchBodies_.push_back(b);
    }
    // Versions are read once every body is written, since a parent's write moves its children.
    for (BodyState* b : scratchBodies_) b->syncedVersion = b->owner->transform().version();
}

void PhysicsBackend::DetectContacts() {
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
        bool compound = (e0->body && e0->body->parts.size() > 1) || (e1->body && e1->body->parts.size() > 1);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderState* c0 = VolumeOf(e0, pt.m_index0);
            ColliderState* c1 = VolumeOf(e1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered || !c1->registered) continue;
            uint32_t lo = std::min(c0->volumeId, c1->volumeId), hi = std::max(c0->volumeId, c1->volumeId);
            uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
            // A touching pair goes on touching while Bullet keeps any contact point (it drops them
            // a little way apart); a new pair must really touch. The gap keeps resting contacts
            // that jitter by a hair from starting again and again.
            if (previous_.Contains(key)) {
                current_.Insert(key);
                if (!compound) break;
                continue;
            }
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
                s.normal = firstIsA ? normal : -normal;
                s.velocityA = velocityBefore(*a);
                s.velocityB = velocityBefore(*b);
                starts_.push_back(std::move(s));
            }
            if (!compound) break;  // one pair per manifold
        }
    }
    std::swap(previous_, current_);
}

void PhysicsBackend::DeliverContacts() {
    if (starts_.empty()) return;
    std::sort(starts_.begin(), starts_.end(), [](const ContactStart& x, const ContactStart& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    });
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const ContactStart& s = starts_[i];
        Collider* a = s.a.Get();
        Collider* b = s.b.Get();
        if (!a || !b || !a->state_ || !b->state_) continue;
        if (!a->state_->registered || !b->state_->registered) continue;
        if (a->state_->volumeId != s.idA || b->state_->volumeId != s.idB) continue;
        bool trigger = a->isTrigger() || b->isTrigger();
        Collision forA{b, b->attachedRigidbody(), s.point, s.normal, s.velocityA - s.velocityB};
        Collision forB{a, a->attachedRigidbody(), s.point, -s.normal, s.velocityB - s.velocityA};
        DeliverSide(*a, *b, trigger, forA);
        DeliverSide(*b, *a, trigger, forB);
        if (starts_.empty()) break;  // the simulation was reset from a callback
    }
    starts_.clear();
}

void PhysicsBackend::DeliverSide(Collider& self, Collider& other, bool trigger, const Collision& collision) {
    GameObject& go = self.gameObject();
    auto deliver = [&](GameObject& target) {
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

// ---- world settings -----------------------------------------------------------------------------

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
    std::vector<btCollisionObject*> objects(static_cast<std::size_t>(array.size()));
    std::vector<int> states(objects.size());
    for (int i = 0; i < array.size(); ++i) {
        objects[static_cast<std::size_t>(i)] = array[i];
        states[static_cast<std::size_t>(i)] = array[i]->getActivationState();
    }
    for (btCollisionObject* o : objects) bullet_->world.removeCollisionObject(o);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (btRigidBody* rb = btRigidBody::upcast(objects[i])) bullet_->world.addRigidBody(rb, 1, -1);
        else bullet_->world.addCollisionObject(objects[i], 1, -1);
        objects[i]->forceActivationState(states[i]);
    }
}

void PhysicsBackend::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(0.0f, linear);
    sleepAngular_ = std::max(0.0f, angular);
    for (BodyState* b : bodies_) b->rb->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

int PhysicsBackend::volumeCount() const {
    int n = static_cast<int>(followers_.size());
    for (const BodyState* b : bodies_) n += static_cast<int>(b->parts.size());
    return n;
}

void PhysicsBackend::ObjectLayerChanged(GameObject& go) {
    int layer = go.layer();
    if (Rigidbody* r = go.GetComponent<Rigidbody>())
        if (BodyState* b = BuiltBody(*r)) {
            b->entry.layer = layer;
            int state = b->rb->getActivationState();
            bullet_->world.removeRigidBody(b->rb);
            bullet_->world.addRigidBody(b->rb, 1, -1);
            b->rb->forceActivationState(state);
        }
    scratchColliders_.clear();
    go.GetComponents(scratchColliders_);
    for (Collider* c : scratchColliders_) {
        ColliderState* s = c->state_;
        if (!s || !s->inWorld) continue;
        s->entry.layer = layer;
        bullet_->world.removeCollisionObject(s->object);
        bullet_->world.addCollisionObject(s->object, 1, -1);
        s->object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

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
    bullet_ = std::make_unique<BulletWorld>(layerMatrix_, gravity_);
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
        if (dirty) RebuildObject(comp->gameObject());
    }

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

// ---- queries ------------------------------------------------------------------------------------

void PhysicsBackend::PrepareQuery() {
    Flush();
    if (autoSync) {
        SyncBodies();
        SyncFollowers();
    }
    if (aabbsStale_) {
        bullet_->world.updateAabbs();
        aabbsStale_ = false;
    }
}

bool PhysicsBackend::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, bool triggers) {
    Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    PrepareQuery();
    btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * maxDistance);
    RayCollector callback;
    callback.mask = mask;
    callback.triggers = triggers;
    bullet_->world.rayTest(from, to, callback);
    if (!callback.best) return false;
    float fraction = callback.m_closestHitFraction;
    hit.distance = maxDistance * fraction;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = Rf(callback.normal).Normalized();
    hit.collider = callback.best->owner;
    hit.rigidbody = hit.collider->attachedRigidbody();
    return true;
}

int PhysicsBackend::OverlapSphere(Vector3 center, float radius, Collider** out, int capacity, uint32_t mask,
                                  bool triggers) {
    if (capacity <= 0 || !out) return 0;
    bullet_->querySphere.setUnscaledRadius(std::max(radius, kMinDimension));
    return Overlap(bullet_->querySphere, center, Quaternion::Identity(), out, capacity, mask, triggers);
}

int PhysicsBackend::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Collider** out, int capacity,
                               uint32_t mask, bool triggers) {
    if (capacity <= 0 || !out) return 0;
    Vector3 half{std::max(std::fabs(halfExtents.x), kMinDimension), std::max(std::fabs(halfExtents.y), kMinDimension),
                 std::max(std::fabs(halfExtents.z), kMinDimension)};
    btBoxShape& box = bullet_->queryBox;
    box.~btBoxShape();
    SetBoxShape(&box, half);
    return Overlap(box, center, rotation.Normalized(), out, capacity, mask, triggers);
}

int PhysicsBackend::Overlap(btCollisionShape& shape, Vector3 center, Quaternion rotation, Collider** out,
                            int capacity, uint32_t mask, bool triggers) {
    PrepareQuery();
    btCollisionObject& query = bullet_->queryObject;
    query.setCollisionShape(&shape);
    btTransform pose(Bt(rotation), Bt(center));
    query.setWorldTransform(pose);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    candidates_.clear();
    AabbCollector collect;
    collect.out = &candidates_;
    bullet_->broadphase.aabbTest(lo, hi, collect);

    hits_.clear();
    OverlapCollector overlap;
    overlap.out = &hits_;
    for (const btCollisionObject* o : candidates_) {
        const PhysicsEntry* e = EntryOf(o);
        if (!e || !((mask >> e->layer) & 1u)) continue;
        if (e->trigger && !triggers) continue;
        if (e->body && e->body->parts.empty()) continue;
        overlap.candidate = o;
        bullet_->world.contactPairTest(&query, const_cast<btCollisionObject*>(o), overlap);
    }
    std::sort(hits_.begin(), hits_.end(), [](const Collider* x, const Collider* y) { return x->order() < y->order(); });
    hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
    int n = std::min(capacity, static_cast<int>(hits_.size()));
    for (int i = 0; i < n; ++i) out[i] = hits_[static_cast<std::size_t>(i)];
    return n;
}

}  // namespace rf::detail
