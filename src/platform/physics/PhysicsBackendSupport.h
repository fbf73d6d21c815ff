#pragma once
// Shared by the physics backend's files (not for use elsewhere): conversions between our types
// and Bullet's, the small rules every part of the backend applies, the pair filter and Bullet's
// world itself.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/JointIndexedWorld.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"

namespace rf::detail {

// Contact points at most this far apart start a contact.
inline constexpr float kTouchDistance = 0.001f;
// Smallest shape dimension, so that degenerate settings never reach the collision code.
inline constexpr float kMinDimension = 1e-4f;
// Bullet keeps a thin margin inside boxes; thin boxes get a thinner one.
inline constexpr float kBoxMargin = 0.04f;

inline constexpr std::size_t kShapeBytes = std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                                              sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Rf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Rf(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline PhysicsEntry* EntryOf(const btCollisionObject* o) { return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr; }

// Takes a state that is going out of a work list, leaving a null: at once through the place it was
// listed at, or by a search when the list has been rebuilt since.
template <class T>
inline void Unlist(std::vector<T*>& list, T* item, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (index >= 0 && i < list.size() && list[i] == item) list[i] = nullptr;
    else std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
}

// The volume a contact or hit on an entry's object belongs to (`index`: child of a compound).
inline ColliderState* VolumeOf(const PhysicsEntry* e, int index) {
    if (!e) return nullptr;
    if (e->volume) return e->volume;
    if (!e->body) return nullptr;
    const auto& parts = e->body->parts;
    if (parts.size() == 1) return parts[0];
    if (index >= 0 && static_cast<std::size_t>(index) < parts.size()) return parts[static_cast<std::size_t>(index)];
    return nullptr;
}

inline btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
inline btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet damps by (1 - d)^dt per step; this gives the body max(0, 1 - drag * dt) per step of dt.
inline float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

inline int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

inline btTransform PoseWithOffset(const Transform& t, Vector3 offset) {
    Quaternion r = t.rotation();
    return btTransform(Bt(r), Bt(t.position() + r * offset));
}

inline Rigidbody* NearestBodyAbove(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (Rigidbody* r = t->gameObject().GetComponent<Rigidbody>()) return r;
    return nullptr;
}

inline uint32_t BodyKeyOf(const Rigidbody& r) { return r.RefSlot() + 1; }

inline void SetBoxShape(void* mem, Vector3 half) {
    auto* box = ::new (mem) btBoxShape(Bt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
}

// Keeps pairs only for objects on layers that touch, never within one body, and never between a
// floor and a body that stands upright at its height (see PhysicsWorld::SetFloorLayer).
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    const uint32_t* floors = nullptr;
    bool IsFloor(const PhysicsEntry& e) const { return e.fixed && ((*floors >> e.layer) & 1u) != 0; }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsEntry* e0 = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry* e1 = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!e0 || !e1 || !e0->collides || !e1->collides) return false;
        if (e0->bodyKey != 0 && e0->bodyKey == e1->bodyKey) return false;
        if (e0->fixed && e1->fixed) return false;
        if ((e1->upright && IsFloor(*e0)) || (e0->upright && IsFloor(*e1))) return false;
        return ((matrix[e0->layer] >> e1->layer) & 1u) != 0;
    }
};


// Bullet's world: built anew by ResetSimulation.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    JointIndexedWorld world;
    LayerFilter filter;
    btCollisionObject queryObject;
    btSphereShape querySphere{1.0f};
    btBoxShape queryBox{btVector3(1, 1, 1)};

    BulletWorld(const uint32_t* matrix, const uint32_t* floors, Vector3 gravity)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        filter.matrix = matrix;
        filter.floors = floors;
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

}  // namespace rf::detail
