// Tearing a world down is linear in what it holds: a packed crowd of bodies with routines
// running, destroyed with its world, costs Bullet no scan of every pair per removed object and
// the routine scheduler no scan of every routine per component.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace rf;

namespace {

class Idler : public Behaviour<Idler> {
public:
    void Start() override { StartRoutine("Idle", Idle()); }
    Routine Idle() {
        for (;;) co_await WaitSeconds(0.5f);
    }
};

struct TeardownWork {
    uint64_t pairScans = 0;
    uint64_t routineScans = 0;
};

// Created last, so freed last: reads the work counters once everything else has gone.
class Witness : public Behaviour<Witness> {
public:
    TeardownWork* out = nullptr;
    ~Witness() override {
        if (!out) return;
        out->pairScans = world().system<PhysicsWorld>().removalPairScans();
        out->routineScans = world().routines().stopScans();
    }
};

// A block of `count` unit capsules 0.6 m apart (so neighbours overlap and pair up) on a ground
// box, stepped until Bullet has found the pairs, then destroyed with its world.
TeardownWork TearDownCrowd(int count) {
    TeardownWork work;
    auto world = std::make_unique<World>(1);
    world->system<PhysicsWorld>();
    GameObject& ground = world->CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    const int columns = 20;
    for (int i = 0; i < count; ++i) {
        GameObject& u = world->CreateObject("Unit");
        u.transform().SetPosition({0.6f * static_cast<float>(i % columns), 0, 0.6f * static_cast<float>(i / columns)});
        auto& cap = u.AddComponent<CapsuleCollider>();
        cap.SetRadius(0.4f);
        cap.SetHeight(1.8f);
        cap.SetCenter({0, 0.9f, 0});
        u.AddComponent<Rigidbody>().SetConstraints(static_cast<RigidbodyConstraints>(84));
        u.AddComponent<Idler>();
    }
    world->CreateObject("Witness").AddComponent<Witness>().out = &work;
    for (int i = 0; i < 3; ++i) world->StepFrame(0.02f);
    world.reset();
    return work;
}

}  // namespace

TEST(WorldTeardownTest, WorkGrowsLinearlyWithTheCrowd) {
    for (int count : {200, 800}) {
        SCOPED_TRACE(count);
        TeardownWork work = TearDownCrowd(count);
        // Before, every removal visited every pair (some four per unit here): count² work.
        EXPECT_LE(work.pairScans, static_cast<uint64_t>(count));
        // Every component's StopAllRoutines visited every routine.
        EXPECT_LE(work.routineScans, static_cast<uint64_t>(4 * count));
    }
}
