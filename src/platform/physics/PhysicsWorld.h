#pragma once
// The rigid-body simulation of a World (world.system<PhysicsWorld>(), made on first use). Each
// physics step of the frame loop (FixedStep) runs, in order: pending set-up of volumes, bodies and
// joints switched on since the last step; pending MovePosition/MoveRotation; transforms moved by
// code or animation are carried into the simulation; one simulation step of exactly dt; dynamic
// bodies write their poses back to their transforms; then the contact starts of the step (pairs
// of volumes touching now that did not touch at the previous step; for triggers, overlapping;
// once touching, a pair counts as touching until it is a couple of centimetres apart, so resting
// contacts do not start again and again) are delivered one at a time, sorted by the creation
// order of the two volumes: OnCollisionStart for two solid volumes, OnTriggerStart when either is
// a trigger, to every enabled component of each volume's object, and of its body's object when
// the volume sits on a child of the body. A volume switched off (or whose object is deactivated) during these
// callbacks gets no further contact in that step. Two volumes that belong to no body (scenery)
// never meet each other. A callback that must not change the scene under the contacts still to
// come in its step asks for the change with AfterContacts; those calls run, in the order asked,
// once the step's contacts are all delivered.
//
// Layers: 32, all touching each other by default; SetLayersTouch changes the matrix (names are in
// LayerMask). Queries read the poses the simulation has, after carrying over transforms moved by
// code when autoSyncTransforms is on. Overlap queries fill a caller's buffer; with more hits than
// its capacity they return exactly the capacity, the volumes created first. Nothing is allocated
// per step or per query once buffers have grown to the scene's size.
//
// Determinism: the same calls in the same order give bit-identical results. ResetSimulation
// rebuilds the simulation from the components' current state in creation order, so a reused
// world replays a battle exactly as a new one does; the game calls it at every battle start.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/Bounds.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

namespace detail {
class PhysicsBackend;
}

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr int kOrder = 10;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    int Order() const override { return kOrder; }
    void FixedStep(float dt) override;
    void ObjectLayerChanged(GameObject& go) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    // Whether volumes on layers a and b collide and raise contacts (symmetric).
    bool LayersTouch(int a, int b) const;
    void SetLayersTouch(int a, int b, bool touch);
    // Floors: volumes without a body on a floor layer are level ground (horizontal tops). They
    // never pair with a dynamic body held upright at its height (FreezePositionY, FreezeRotationX
    // and FreezeRotationZ): a level floor could only push such a body along its frozen axis, so
    // the pair would cost a distance test every step for nothing. Such pairs raise no contacts.
    // A body that loses one of those constraints, or turns kinematic, meets the floor again at
    // once. No layer is a floor by default.
    bool IsFloorLayer(int layer) const;
    void SetFloorLayer(int layer, bool floor);
    // Speeds below which a body counts as still (m/s, rad/s); defaults 0.1 and 0.1.
    void SetSleepThresholds(float linear, float angular);

    // Closest volume on `layerMask` hit by the ray within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e5f,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Volumes on `layerMask` overlapping the sphere, written to results; returns how many.
    int OverlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                      uint32_t layerMask = LayerMask::kEverything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Volumes on `layerMask` overlapping the box, written to results; returns how many.
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, Collider** results, int capacity,
                   uint32_t layerMask = LayerMask::kEverything,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Carries transforms moved since the last step into the simulation now.
    void SyncTransforms();
    // Queries sync transforms first when true (the default).
    bool autoSyncTransforms = true;
    // Rebuilds the simulation from the components' current state (see above) and forgets which
    // volumes touched: every pair touching at the next step reports a contact start.
    void ResetSimulation();

    // Runs call(component) once the contacts of the step being delivered are all delivered, or
    // at once outside a delivery. A call asked for by a running call runs in the same pass; none
    // runs for a component destroyed meanwhile.
    void AfterContacts(Component& component, void (*call)(Component&));

    // Bodies and volumes currently simulated, and pairs of them whose boxes overlap and whose
    // layers touch (each pair costs a distance test per step; diagnostics).
    int bodyCount() const;
    int pairCount() const;
    // Removal work so far, in overlapping pairs visited (see PhysicsBackend::removalPairScans).
    uint64_t removalPairScans() const;
    void WorldClosing() override;
    int volumeCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    detail::PhysicsBackend& backend() { return *backend_; }

    void RunAfterContacts();

    std::unique_ptr<detail::PhysicsBackend> backend_;
    bool delivering_ = false;  // inside a step: from its simulation to its last call after contacts
    std::vector<std::pair<Ref<Component>, void (*)(Component&)>> afterContacts_;  // grows, never shrinks
};

}  // namespace rf
