/*
 * Puts a World's physics calls through to the backend it owns, and adds the one piece of behaviour
 * kept here: calls put off until a step's contacts are delivered. FixedStep raises delivering_,
 * lets the backend step and deliver, then runs the queue and lowers the flag. AfterContacts reads
 * that flag to choose between calling at once and queueing. The public autoSyncTransforms is
 * copied to the backend at the start of each step and query, so a change takes effect at the next
 * one.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsBackend.h"

namespace rf {

PhysicsWorld::PhysicsWorld(World& world) : WorldSystem(world), backend_(std::make_unique<detail::PhysicsBackend>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    backend_->autoSync = autoSyncTransforms;
    // Contacts are only delivered inside the step, so a request made anywhere in it waits for
    // the end of the delivery.
    delivering_ = true;
    backend_->Step(dt, world().profile());
    RunAfterContacts();
    // Lowered only after the queue has run, so that a request made by a running call is appended
    // to the queue and picked up by the same loop instead of running nested inside its caller.
    delivering_ = false;
}

void PhysicsWorld::AfterContacts(Component& component, void (*call)(Component&)) {
    if (!delivering_) {
        call(component);
        return;
    }
    afterContacts_.emplace_back(&component, call);
}

void PhysicsWorld::RunAfterContacts() {
    // Indexed, since a call may ask for more.
    for (std::size_t i = 0; i < afterContacts_.size(); ++i) {
        // Copies the entry rather than referring to it, because the call may append to the vector
        // and move its storage.
        auto [ref, call] = afterContacts_[i];
        // Get gives null for a component destroyed since it asked, and its call is dropped.
        if (Component* c = ref.Get()) call(*c);
    }
    // Clearing keeps the capacity, so later steps can queue as many calls without allocating.
    afterContacts_.clear();
}

void PhysicsWorld::WorldClosing() { backend_->WorldClosing(); }
uint64_t PhysicsWorld::removalPairScans() const { return backend_->removalPairScans(); }

void PhysicsWorld::ObjectLayerChanged(GameObject& go) { backend_->ObjectLayerChanged(go); }

Vector3 PhysicsWorld::gravity() const { return backend_->gravity(); }
void PhysicsWorld::SetGravity(Vector3 gravity) { backend_->SetGravity(gravity); }
bool PhysicsWorld::LayersTouch(int a, int b) const { return backend_->LayersTouch(a, b); }
void PhysicsWorld::SetLayersTouch(int a, int b, bool touch) { backend_->SetLayersTouch(a, b, touch); }
bool PhysicsWorld::IsFloorLayer(int layer) const { return backend_->IsFloorLayer(layer); }
void PhysicsWorld::SetFloorLayer(int layer, bool floor) { backend_->SetFloorLayer(layer, floor); }
void PhysicsWorld::SetSleepThresholds(float linear, float angular) { backend_->SetSleepThresholds(linear, angular); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    backend_->autoSync = autoSyncTransforms;
    // The backend takes a plain flag for triggers, true only for Collide.
    return backend_->Raycast(ray, hit, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide);
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    backend_->autoSync = autoSyncTransforms;
    return backend_->OverlapSphere(center, radius, results, capacity, layerMask,
                                   triggers == QueryTriggerInteraction::Collide);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, Collider** results,
                             int capacity, uint32_t layerMask, QueryTriggerInteraction triggers) {
    backend_->autoSync = autoSyncTransforms;
    return backend_->OverlapBox(center, halfExtents, orientation, results, capacity, layerMask,
                                triggers == QueryTriggerInteraction::Collide);
}

void PhysicsWorld::SyncTransforms() { backend_->SyncTransforms(); }
void PhysicsWorld::ResetSimulation() { backend_->ResetSimulation(); }
int PhysicsWorld::bodyCount() const { return backend_->bodyCount(); }
int PhysicsWorld::pairCount() const { return backend_->pairCount(); }
int PhysicsWorld::volumeCount() const { return backend_->volumeCount(); }

}  // namespace rf
