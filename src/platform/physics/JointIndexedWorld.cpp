/*
 * Replaces the constraint solving stage of Bullet's step. solveConstraints sorts the joints by
 * island and lets the island manager call processIsland for each island. The first call that
 * carries an island id builds the index, and each island then finds its joints as one run of the
 * sorted list. Small islands collect in the batch arrays until there is enough work, and a last
 * SolveBatch handles the remainder.
 */
#include "platform/physics/JointIndexedWorld.h"

#include <algorithm>

namespace rf::detail {

namespace {

// The island a joint belongs to: its first body's, or its second's when the first is in none.
int IslandOf(const btTypedConstraint* joint) {
    // A negative tag means the body belongs to no island, as for static bodies, so a joint to
    // scenery is filed under its moving body.
    int a = joint->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : joint->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* x, const btTypedConstraint* y) const { return IslandOf(x) < IslandOf(y); }
};

}  // namespace

JointIndexedWorld::JointIndexedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    islands_.world = this;
}

void JointIndexedWorld::solveConstraints(btContactSolverInfo& info) {
    // The joints sorted by island, with the very sort Bullet's step uses, so that joints of one
    // island keep the order they are solved in.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());

    // info belongs to the caller, so the pointer is renewed on each call. Clearing the flag forces
    // a new index, because islands change from step to step.
    islands_.info = &info;
    islands_.indexed = false;
    islands_.bodies.resize(0);
    islands_.manifolds.resize(0);
    islands_.joints.resize(0);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands_);
    // Islands still below the batch threshold are waiting here and would go unsolved without this
    // call. It must come before allSolved, which ends the solver's work.
    islands_.SolveBatch();
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void JointIndexedWorld::Islands::Index() {
    // Island tags are final once the islands are built, which is before the first island comes.
    indexed = true;
    const auto size = static_cast<std::size_t>(world->getNumCollisionObjects()) + 1;
    if (first.size() < size) {
        first.resize(size);
        count.resize(size);
    }
    // The vectors keep their size between steps, so entries of the previous step have to be wiped.
    std::fill(first.begin(), first.end(), -1);
    std::fill(count.begin(), count.end(), 0);
    const btAlignedObjectArray<btTypedConstraint*>& sorted = world->m_sortedConstraints;
    for (int i = 0; i < sorted.size(); ++i) {
        int island = IslandOf(sorted[i]);
        // Joints with neither body in an island sort to the front and are skipped, as a negative
        // tag cannot index the vectors.
        if (island < 0) continue;
        const auto at = static_cast<std::size_t>(island);
        if (at >= first.size()) {
            first.resize(at + 1, -1);
            count.resize(at + 1, 0);
        }
        // Sorting makes each island's joints contiguous, so a start and a count describe them.
        // Sorted tags -1, 2, 2, 5 give first[2] = 1 with count[2] = 2, and first[5] = 3 with
        // count[5] = 1.
        if (first[at] < 0) first[at] = i;
        ++count[at];
    }
}

void JointIndexedWorld::Islands::processIsland(btCollisionObject** islandBodies, int bodyCount,
                                               btPersistentManifold** islandManifolds, int manifoldCount, int islandId) {
    btAlignedObjectArray<btTypedConstraint*>& sorted = world->m_sortedConstraints;
    if (islandId < 0) {
        // Islands not split: everything in one group.
        Solve(islandBodies, bodyCount, islandManifolds, manifoldCount, sorted.size() ? &sorted[0] : nullptr,
              sorted.size());
        return;
    }
    if (!indexed) Index();
    const auto at = static_cast<std::size_t>(islandId);
    btTypedConstraint** islandJoints = nullptr;
    int jointCount = 0;
    // An island without joints keeps a null pointer and a count of 0, but its contacts are still
    // solved.
    if (at < first.size() && first[at] >= 0) {
        islandJoints = &sorted[first[at]];
        jointCount = count[at];
    }
    if (info->m_minimumSolverBatchSize <= 1) {
        Solve(islandBodies, bodyCount, islandManifolds, manifoldCount, islandJoints, jointCount);
        return;
    }
    for (int i = 0; i < bodyCount; ++i) bodies.push_back(islandBodies[i]);
    for (int i = 0; i < manifoldCount; ++i) manifolds.push_back(islandManifolds[i]);
    for (int i = 0; i < jointCount; ++i) joints.push_back(islandJoints[i]);
    // Only joints and contacts count towards the threshold, not bodies. With a minimum of 128, 100
    // contacts and 28 joints keep waiting, and one more of either triggers the solve.
    if (joints.size() + manifolds.size() > info->m_minimumSolverBatchSize) SolveBatch();
}

void JointIndexedWorld::Islands::Solve(btCollisionObject** b, int nb, btPersistentManifold** m, int nm,
                                       btTypedConstraint** j, int nj) {
    world->m_constraintSolver->solveGroup(b, nb, m, nm, j, nj, *info, world->m_debugDrawer, world->getDispatcher());
}

void JointIndexedWorld::Islands::SolveBatch() {
    // Empty arrays are passed as null, since taking the address of element 0 would be invalid.
    Solve(bodies.size() ? &bodies[0] : nullptr, bodies.size(), manifolds.size() ? &manifolds[0] : nullptr,
          manifolds.size(), joints.size() ? &joints[0] : nullptr, joints.size());
    bodies.resize(0);
    manifolds.resize(0);
    joints.resize(0);
}

}  // namespace rf::detail
