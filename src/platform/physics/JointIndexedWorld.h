#pragma once
// Bullet's discrete dynamics world with a cheaper way to hand each simulation island its joints.
// Bullet's own island step looks for an island's joints by scanning every joint of the world for
// every island it solves: with hundreds of fallen bodies (a dozen joints each) and as many
// islands as there are living units, that scan costs more than solving. This world indexes the
// joints by island once per step instead and gives the solver exactly what Bullet's step gives
// it (the same joints, bodies and contacts in the same groups and order), so a step's result is
// the same to the last bit.
//
// Internal to the physics layer: only the backend's files include it.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rf::detail {

class JointIndexedWorld : public btDiscreteDynamicsWorld {
public:
    JointIndexedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config);
    void solveConstraints(btContactSolverInfo& info) override;

private:
    // Gathers islands into batches of at least the solver info's minimum batch size, as Bullet's
    // step does, and solves each batch as one group.
    struct Islands : btSimulationIslandManager::IslandCallback {
        JointIndexedWorld* world = nullptr;
        btContactSolverInfo* info = nullptr;
        bool indexed = false;
        std::vector<int> first;  // per island: index of its first joint in the sorted list, or -1
        std::vector<int> count;  // per island: its joints
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        btAlignedObjectArray<btTypedConstraint*> joints;

        void processIsland(btCollisionObject** islandBodies, int bodyCount, btPersistentManifold** islandManifolds,
                           int manifoldCount, int islandId) override;
        void Index();
        void Solve(btCollisionObject** b, int nb, btPersistentManifold** m, int nm, btTypedConstraint** j, int nj);
        void SolveBatch();
    };
    Islands islands_;
};

}  // namespace rf::detail
