#pragma once
// Internal to the physics layer (included by its .cpp files only): the records tying components to
// Bullet's objects, and the engine room that builds, steps and queries them. Bullet's classes are
// only named here; their definitions stay in the .cpp files.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Bounds.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Ref.h"
#include "platform/physics/ContactPairSet.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;

namespace rf {

class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;
class FrameProfile;
struct Ray;

namespace detail {

struct BodyState;
struct ColliderState;
struct JointState;
struct BulletWorld;

// What a Bullet collision object stands for (its user pointer).
struct PhysicsEntry {
    BodyState* body = nullptr;        // a body's object
    ColliderState* volume = nullptr;  // a volume with an object of its own
    int layer = 0;
    uint32_t bodyKey = 0;  // objects of one body (its shape and the volumes it carries) never meet
    bool trigger = false;
    bool collides = true;   // false for a body without solid volumes
    bool fixed = false;     // a volume that belongs to no body: two of them never meet
    bool upright = false;   // a dynamic body that cannot move vertically or tilt: floors leave it alone
};

struct ColliderState {
    PhysicsBackend* backend = nullptr;
    Collider* owner = nullptr;
    btCollisionShape* shape = nullptr;    // rebuilt in place when the shape or scale changes
    btCollisionObject* object = nullptr;  // while the volume is on its own
    PhysicsEntry entry;
    BodyState* body = nullptr;  // the body whose shape this volume is part of
    int childIndex = 0;
    uint32_t volumeId = 0;  // new at every switch-on, so its contacts start afresh
    bool registered = false;
    bool inWorld = false;
    bool dirty = false;
    int dirtyIndex = -1;  // place in the dirty list while dirty
    int followerIndex = -1;
    int registryIndex = -1;
    uint64_t syncedVersion = 0;
    Vector3 builtScale;
    Vector3 offset;          // scaled centre: where the own object sits relative to the transform
    Ref<Rigidbody> attached;  // the body carrying a volume of its own, if any
};

struct BodyState {
    PhysicsBackend* backend = nullptr;
    Rigidbody* owner = nullptr;
    btRigidBody* rb = nullptr;
    btCollisionShape* emptyShape = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<ColliderState*> parts;
    std::vector<JointState*> joints;
    PhysicsEntry entry;
    Vector3 offset;  // centre of mass relative to the object origin, in the object's unscaled frame
    Vector3 builtScale;
    uint64_t syncedVersion = 0;
    uint32_t key = 0;
    int depth = 0;
    int registryIndex = -1;
    bool registered = false;
    bool inWorld = false;
    bool dirty = false;
    int dirtyIndex = -1;  // place in the dirty list while dirty
    bool movePending = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool awakeBeforeStep = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 velocityBeforeStep;
};

struct JointState {
    PhysicsBackend* backend = nullptr;
    CharacterJoint* owner = nullptr;
    btTypedConstraint* constraint = nullptr;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    int registryIndex = -1;
    bool registered = false;
    bool queued = false;
    int queueIndex = -1;  // place in the joint queue while queued
};

class PhysicsBackend {
public:
    PhysicsBackend();
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    // Component life.
    void Enable(Collider& c);
    void Disable(Collider& c);
    void Changed(Collider& c);
    void Release(Collider& c);
    void Enable(Rigidbody& r);
    void Disable(Rigidbody& r);
    void Release(Rigidbody& r);
    void Enable(CharacterJoint& j);
    void Disable(CharacterJoint& j);
    void Changed(CharacterJoint& j);
    void Release(CharacterJoint& j);
    bool IsHolding(const CharacterJoint& j) const;

    // Body settings and motion.
    void SettingsChanged(Rigidbody& r);  // mass, drag, gravity, constraints: in place
    void KinematicChanged(Rigidbody& r);
    Vector3 Velocity(Rigidbody& r);
    void SetVelocity(Rigidbody& r, Vector3 v);
    Vector3 AngularVelocity(Rigidbody& r);
    void SetAngularVelocity(Rigidbody& r, Vector3 w);
    Vector3 Position(Rigidbody& r);
    Quaternion Rotation(Rigidbody& r);
    void Teleport(Rigidbody& r, const Vector3* position, const Quaternion* rotation);
    Vector3 WorldCenterOfMass(Rigidbody& r);
    void Move(Rigidbody& r, const Vector3* position, const Quaternion* rotation);
    void AddForce(Rigidbody& r, Vector3 force, ForceMode mode);
    void AddForceAtPosition(Rigidbody& r, Vector3 force, Vector3 position, ForceMode mode);
    void AddTorque(Rigidbody& r, Vector3 torque, ForceMode mode);
    bool IsSleeping(Rigidbody& r);
    void Sleep(Rigidbody& r);
    void WakeUp(Rigidbody& r);

    // World.
    void Step(float dt, FrameProfile* profile = nullptr);
    void Flush();
    void SyncTransforms();
    void ObjectLayerChanged(GameObject& go);
    void ResetSimulation();
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool LayersTouch(int a, int b) const;
    void SetLayersTouch(int a, int b, bool touch);
    bool IsFloorLayer(int layer) const;
    void SetFloorLayer(int layer, bool floor);
    void SetSleepThresholds(float linear, float angular);
    int pairCount() const;
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int volumeCount() const;
    // The world is about to go: drops every overlapping pair at once, so that removing the objects
    // that follow costs no scan of the pairs each (Bullet cleans an object's pairs by visiting all).
    void WorldClosing();
    // Pairs Bullet has visited to clean the pairs of objects removed so far (a measure of removal
    // work for the teardown checks).
    uint64_t removalPairScans() const { return removalPairScans_; }

    // Queries.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, bool triggers);
    int OverlapSphere(Vector3 center, float radius, Collider** out, int capacity, uint32_t mask, bool triggers);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Collider** out, int capacity,
                   uint32_t mask, bool triggers);

    bool autoSync = true;

private:
    struct ContactStart {
        uint64_t orderA = 0;
        uint64_t orderB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t idA = 0;
        uint32_t idB = 0;
        Vector3 point;
        Vector3 normal;  // from b towards a
        Vector3 velocityA;
        Vector3 velocityB;
    };

    ColliderState& StateOf(Collider& c);
    BodyState& StateOf(Rigidbody& r);
    JointState& StateOf(CharacterJoint& j);
    void MarkDirty(ColliderState& s);
    void MarkDirty(BodyState& s);
    void QueueJoint(JointState& j);
    BodyState* BuiltBody(Rigidbody& r);

    void RebuildObject(GameObject& go);
    void BuildBody(BodyState& b, const std::vector<ColliderState*>& parts);
    void TearDownBody(BodyState& b);
    void AddFollower(ColliderState& c, Rigidbody* attached);
    void RemoveFollower(ColliderState& c);
    void PlaceShape(ColliderState& c, Vector3 scale);
    void ApplyBodySettings(BodyState& b);
    void InsertBody(BodyState& b);
    void EraseBody(BodyState& b);
    bool BuildJoint(JointState& j);
    void DestroyConstraint(JointState& j);
    void ReaddAll();
    void Refilter(btCollisionObject& object);
    void DropAllPairs();
    void CountRemovalScan();

    void ApplyMoves();
    void SyncBodies();
    void SyncFollowers();
    void WriteBack();
    void DetectContacts();
    void DeliverContacts();
    void DeliverSide(Collider& self, Collider& other, bool trigger, const Collision& collision);
    void PrepareQuery();
    int Overlap(btCollisionShape& shape, Vector3 center, Quaternion rotation, Collider** out, int capacity,
                uint32_t mask, bool triggers);

    std::unique_ptr<BulletWorld> bullet_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t layerMatrix_[32];
    uint32_t floorLayers_ = 0;
    float sleepLinear_ = 0.1f;
    float sleepAngular_ = 0.1f;
    float dampingDt_ = 0.02f;
    bool aabbsStale_ = false;
    uint32_t nextVolumeId_ = 1;
    uint64_t removalPairScans_ = 0;

    std::vector<ColliderState*> colliders_;  // every state, any order
    std::vector<BodyState*> bodyStates_;
    std::vector<JointState*> jointStates_;
    std::vector<BodyState*> bodies_;         // in the simulation, parents before children
    std::vector<ColliderState*> followers_;  // volumes with objects of their own in the simulation
    std::vector<ColliderState*> dirtyColliders_;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<JointState*> jointQueue_;
    std::vector<BodyState*> moves_;

    ContactPairSet previous_;
    ContactPairSet current_;
    std::vector<ContactStart> starts_;

    // Scratch buffers reused by every step and query.
    std::vector<Collider*> scratchColliders_;
    std::vector<ColliderState*> scratchParts_;
    std::vector<BodyState*> scratchBodies_;
    std::vector<GameObject*> scratchObjects_;
    std::vector<const btCollisionObject*> candidates_;
    std::vector<Collider*> hits_;
};

}  // namespace detail
}  // namespace rf
