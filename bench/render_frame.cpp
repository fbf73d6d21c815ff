// One rendered frame of a battle at 1280x720 in software GL (SDL's offscreen driver, mesa's
// llvmpipe): N units of 15 shapes each (capsule limbs, box and cylinder gear) on a bone tree, blue
// at x < 0 and red at x > 0, seen from a battle camera pose. A frame is the scene walk, culling,
// instance upload, shadow pass and camera pass, finished with glFinish. Also counts heap
// allocations made through operator new during the measured frames (the steady state makes none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "support/CountingAllocator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/PictureRenderer.h"
#include "platform/desktop/render/GlApi.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "units/BotInfoSetUp.h"


namespace {

using namespace rf;

Transform& Bone(GameObject& parent, const char* name, Vector3 local) {
    GameObject& g = parent.world().CreateObject(name, &parent.transform());
    g.transform().SetLocalPosition(local);
    return g.transform();
}

// Each call adds a further renderer to the bone's own object, so a bone may carry several: the
// head and both lower arms have two. The centre is relative to the bone, which lets a limb hang
// below its joint.
void Shape(Transform& bone, ShapeKind kind, Vector3 size, Vector3 centre, MaterialSlot m) {
    auto& s = bone.gameObject().AddComponent<ShapeRenderer>();
    s.kind = kind;
    s.size = size;
    s.center = centre;
    s.material = m;
}

// A soldier: hips, spine, chest, head, two arms of two bones, two legs of two bones, a sword and
// a shield: 15 shapes on 13 bones.
void Soldier(World& world, Vector3 position, bool blue) {
    GameObject& root = world.CreateObject(blue ? "Blue" : "Red");
    root.transform().SetPosition(position);
    // A yaw of 90 turns forward to +x and 270 to -x, so the sides face each other across x = 0.
    root.transform().SetEulerAngles({0, blue ? 90.0f : 270.0f, 0});
    root.AddComponent<BotInfoSetUp>().isPlayerTeam = blue;
    GameObject& skeleton = root.transform().gameObject();
    Transform& hips = Bone(skeleton, "Hips", {0, 0.95f, 0});
    Shape(hips, ShapeKind::Box, {0.36f, 0.18f, 0.22f}, {}, MaterialSlot::Leather);
    Transform& spine = Bone(hips.gameObject(), "Spine", {0, 0.2f, 0});
    Shape(spine, ShapeKind::Capsule, {0.34f, 0.5f, 0.3f}, {0, 0.15f, 0}, MaterialSlot::Team);
    Transform& chest = Bone(spine.gameObject(), "Chest", {0, 0.35f, 0});
    Shape(chest, ShapeKind::Box, {0.42f, 0.2f, 0.26f}, {0, 0.05f, 0}, MaterialSlot::Metal);
    Transform& head = Bone(chest.gameObject(), "Head", {0, 0.3f, 0});
    Shape(head, ShapeKind::Sphere, {0.24f, 0.24f, 0.24f}, {0, 0.08f, 0}, MaterialSlot::Skin);
    Shape(head, ShapeKind::Cylinder, {0.27f, 0.1f, 0.27f}, {0, 0.17f, 0}, MaterialSlot::Metal);
    // The sign mirrors the x offsets, putting the upper arms at -0.27 and 0.27. Each pass adds
    // five shapes: four limbs and one piece of gear.
    for (float side : {-1.0f, 1.0f}) {
        Transform& upper = Bone(chest.gameObject(), "UpperArm", {0.27f * side, 0.1f, 0});
        Shape(upper, ShapeKind::Capsule, {0.11f, 0.34f, 0.11f}, {0, -0.15f, 0}, MaterialSlot::Team);
        Transform& lower = Bone(upper.gameObject(), "LowerArm", {0, -0.32f, 0});
        Shape(lower, ShapeKind::Capsule, {0.1f, 0.3f, 0.1f}, {0, -0.14f, 0}, MaterialSlot::Skin);
        Transform& thigh = Bone(hips.gameObject(), "UpLeg", {0.11f * side, -0.05f, 0});
        Shape(thigh, ShapeKind::Capsule, {0.14f, 0.45f, 0.14f}, {0, -0.22f, 0}, MaterialSlot::Cloth);
        Transform& shin = Bone(thigh.gameObject(), "Leg", {0, -0.45f, 0});
        Shape(shin, ShapeKind::Capsule, {0.12f, 0.45f, 0.12f}, {0, -0.22f, 0}, MaterialSlot::Leather);
        if (side > 0) Shape(lower, ShapeKind::Box, {0.05f, 0.05f, 0.9f}, {0, -0.3f, 0.4f}, MaterialSlot::Metal);
        else Shape(lower, ShapeKind::Cylinder, {0.5f, 0.05f, 0.5f}, {-0.06f, -0.2f, 0}, MaterialSlot::Wood);
    }
}

// The camera pointer refers to a component inside the world, so it is valid only while the world
// lives. Moving a Scene keeps it good, because the World itself stays where it is on the heap.
struct Scene {
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
};

// Builds equal sides, so an odd count loses one unit.
Scene BuildBattle(int units) {
    Scene s;
    s.world = std::make_unique<World>();
    const int perSide = units / 2;
    // Finds the smallest square block that holds a side: 500 units give 23 columns, as 22 * 22 is
    // 484 and 23 * 23 is 529. Starting at 1 keeps the divisions below valid.
    int columns = 1;
    while (columns * columns < perSide) ++columns;
    for (int i = 0; i < perSide; ++i) {
        // Integer division picks the row, the remainder the column. With 23 columns, unit 24 is in
        // row 1, column 1: depth 4.5, across (1 - 11.5) * 1.5 = -15.75.
        float depth = static_cast<float>(i / columns) * 1.5f + 3.0f, across = (static_cast<float>(i % columns) - columns * 0.5f) * 1.5f;
        Soldier(*s.world, {-depth, 0, across}, true);
        Soldier(*s.world, {depth, 0, across}, false);
    }
    GameObject& cam = s.world->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 28, -55});
    cam.transform().LookAt({0, 0, 0});
    s.camera = &cam.AddComponent<Camera>();
    // The only step the world gets: the measured loops draw or collect without stepping, so every
    // iteration sees the same still scene.
    s.world->StepFrame();
    return s;
}

// Created on the first call and then shared by the later rendering runs. Failure ends the whole
// process, so callers never see a null renderer.
PictureRenderer& Pictures() {
    static std::unique_ptr<PictureRenderer> p = [] {
        std::string error;
        auto r = PictureRenderer::Create(error);
        if (!r) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        return r;
    }();
    return *p;
}

void RunFrames(benchmark::State& state, bool shadows) {
    Scene scene = BuildBattle(static_cast<int>(state.range(0)));
    PictureRenderer& pictures = Pictures();
    Renderer& renderer = pictures.renderer();
    // Set on every run, because the renderer is shared and would otherwise keep the previous
    // benchmark's choice.
    renderer.settings.shadows = shadows;
    RenderTarget target;
    target.Resize(1280, 720);
    renderer.Draw(*scene.world, *scene.camera, target);  // warm: buffers reach their size
    // Waits for the warm frame, so its remaining work is not charged to the first measured one.
    glFinish();
    long before = rf::test::AllocationCount();
    for (auto _ : state) {
        renderer.Draw(*scene.world, *scene.camera, target);
        // GL may return with work still queued; without this wait the loop could time submission
        // alone.
        glFinish();
    }
    // Read before the counters are filled, since adding those may allocate too.
    const long allocations = rf::test::AllocationCount() - before;
    const RenderStats& st = renderer.stats();
    // A rate counter is divided by the elapsed time: 100 frames in 2 s show as 50.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = st.shapes;
    state.counters["culled"] = st.culled;
    state.counters["instances"] = st.instances;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void BM_RenderFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_RenderFrameNoShadows(benchmark::State& state) { RunFrames(state, false); }

// The scene walk alone (what the CPU spends before GL gets the instances).
void BM_CollectShapes(benchmark::State& state) {
    Scene scene = BuildBattle(static_cast<int>(state.range(0)));
    ShapeCollector collector;
    ShapeBatches batches;
    MaterialPalette palette;
    for (auto _ : state) {
        collector.Collect(*scene.world, *scene.camera, 1280, 720, palette, batches);
        benchmark::DoNotOptimize(batches.InstanceCount());
    }
}

}  // namespace

// Timed by wall clock, because llvmpipe rasterizes on worker threads that the main thread's CPU
// time leaves out.
BENCHMARK(BM_RenderFrame)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameNoShadows)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollectShapes)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
