// One physics step of a crowd: N unit-like capsules (constraints 84) on a ground box, in two
// opposing blocks that walk into each other with MovePosition every step, measured once the
// fronts have met. The ground is a floor, as the battle's is, so the bodies and pairs are the
// battle's living units' (no unit-ground pairs); "pairs" counts them. Also counts heap allocations made through operator new during the measured
// steps (Bullet's own allocator is not counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "support/CountingAllocator.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"


namespace {

using namespace rf;

class Walker : public Behaviour<Walker> {
public:
    Rigidbody* body = nullptr;
    void Start() override { body = gameObject().GetComponent<Rigidbody>(); }
    void FixedUpdate() override { body->MovePosition(body->position() + transform().forward() * 0.08f); }
};

constexpr int kGroundLayer = 14;

void BuildCrowd(World& world, int count) {
    world.system<PhysicsWorld>().SetFloorLayer(kGroundLayer, true);
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({600, 1, 600});
    int perSide = count / 2;
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide))));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            int row = i / columns, column = i % columns;
            float depth = 1.5f + static_cast<float>(row) * 1.0f;  // fronts 3 m apart
            float x = side == 0 ? -depth : depth;
            float z = (static_cast<float>(column) - static_cast<float>(columns) * 0.5f) * 1.0f;
            GameObject& u = world.CreateObject("Unit");
            u.transform().SetPositionAndRotation({x, 0, z}, Quaternion::Euler(0, side == 0 ? 90.0f : 270.0f, 0));
            auto& cap = u.AddComponent<CapsuleCollider>();
            cap.SetRadius(0.4f);
            cap.SetHeight(1.8f);
            cap.SetCenter({0, 0.9f, 0});
            u.AddComponent<Rigidbody>().SetConstraints(static_cast<RigidbodyConstraints>(84));
            u.AddComponent<Walker>();
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    World world(1);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    BuildCrowd(world, static_cast<int>(state.range(0)));
    physics.ResetSimulation();
    for (int i = 0; i < 120; ++i) world.StepFrame(0.02f);  // the fronts meet after ~10 steps

    long before = rf::test::AllocationCount();
    long steps = 0;
    for (auto _ : state) {
        world.StepFrame(0.02f);  // exactly one physics step per frame
        ++steps;
    }
    state.counters["bodies"] = physics.bodyCount();
    state.counters["pairs"] = physics.pairCount();
    state.counters["allocs/step"] =
        steps ? static_cast<double>(rf::test::AllocationCount() - before) / static_cast<double>(steps) : 0.0;
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
