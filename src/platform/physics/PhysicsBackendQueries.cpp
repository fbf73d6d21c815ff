// The physics backend's queries: rays and overlap tests against the volumes in the simulation.
#include "platform/physics/PhysicsBackend.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

namespace {

// Answers raycasts and overlap tests against the Bullet world. Both kinds first go through
// PrepareQuery, which brings pending builds, moved transforms and bounding boxes up to date. A ray
// is filtered and narrowed to its nearest volume inside RayCollector. An overlap first gathers
// objects whose bounds meet the query shape, then lets OverlapCollector keep the volumes that
// really touch, and finally sorts and trims them. The query shapes, the query object and the
// result lists are shared members that the next overlap overwrites.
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
        // Bullet also reports points that are close but still apart; a positive distance means a
        // gap, so those do not count as an overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the child index is taken from
        // whichever side is the candidate.
        int index = w0->getCollisionObject() == candidate ? index0 : index1;
        (void)w1;
        ColliderState* c = VolumeOf(EntryOf(candidate), index);
        // Several points on one collider tend to come in a row, so comparing with the last entry
        // drops most repeats cheaply; Overlap removes the rest.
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
        // A body without volumes has nothing that could be reported as hit.
        return !(e->body && e->body->parts.empty());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's number as the triangle index. With no
        // shape info the index is -1, which VolumeOf still resolves for an object with a single
        // volume.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = VolumeOf(EntryOf(r.m_collisionObject), index);
        // Returning the old fraction leaves the ray's reach as it was, so a volume that is not
        // registered does not hide what lies behind it.
        if (!c || !c->registered) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = c;
        return r.m_hitFraction;
    }
};

}  // namespace

// The order matters: Flush comes first, then the transforms are copied in, which may mark the
// bounds stale, and the bounds are refreshed last because the broadphase searches by them. With
// autoSync off, transforms moved by code are not picked up here.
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
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    // An infinite distance would give an infinite end point and a useless hit distance, so the
    // ray's length is capped.
    maxDistance = std::min(maxDistance, 1e6f);
    PrepareQuery();
    btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * maxDistance);
    RayCollector callback;
    callback.mask = mask;
    callback.triggers = triggers;
    bullet_->world.rayTest(from, to, callback);
    if (!callback.best) return false;
    float fraction = callback.m_closestHitFraction;
    // The fraction is relative to the capped length: 0.2 of a 50 unit ray is a distance of 10.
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
    // The box is destroyed and constructed again in the same memory because SetBoxShape uses
    // placement new, which also gives it a margin suited to its new size.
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
    // Sorting by order() puts repeats of a collider side by side, as std::unique needs, and makes
    // the result independent of the broadphase's order.
    std::sort(hits_.begin(), hits_.end(), [](const Collider* x, const Collider* y) { return x->order() < y->order(); });
    hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
    // With 5 hits and a capacity of 3, the three lowest in order are written and 3 is returned, so
    // the caller cannot tell that some were left out.
    int n = std::min(capacity, static_cast<int>(hits_.size()));
    for (int i = 0; i < n; ++i) out[i] = hits_[static_cast<std::size_t>(i)];
    return n;
}

}  // namespace rf::detail
