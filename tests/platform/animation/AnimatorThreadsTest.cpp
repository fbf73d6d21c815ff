// Bone writes batched and split over worker threads leave every transform exactly as writing each
// pose at once does, and what runs between two animators' advances (an animation event) sees
// the poses the animators before it wrote in this frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "AnimatorTestRig.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/jobs/WorkerPool.h"

using namespace rf;
using namespace rf::animtest;

namespace {

// A 1 s loop sliding "Arm" x 0 -> 2 and turning "Hips" a quarter turn, with an event at 0.5 s.
AnimatorControllerDef Swing() {
    AnimatorControllerDef def;
    AnimationBoneCurveDef arm, hips;
    arm.bone = "Arm";
    arm.positionKeys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}};
    hips.bone = "Hips";
    hips.rotationKeys = {{0.0f, Quaternion::Identity()}, {1.0f, Quaternion::Euler(0, 90, 0)}};
    AnimationEventDef hit;
    hit.time = 0.5f;
    hit.function = "Hit";
    def.clips = {Clip("SwingClip", 1.0f, true, {hit}, {arm, hips})};
    def.baseLayer.states = {State("Swing", "SwingClip")};
    def.baseLayer.defaultState = "Swing";
    return def;
}

// Units under one shared parent (as armies hold theirs), each "Hips/Arm" with an animator; every
// third also carries a rider with an animator of its own on its hips. Each unit's event records
// where the previous unit's arm is at that moment.
struct Army {
    World world;
    std::vector<Transform*> arms;
    std::vector<const Transform*> all;
    std::vector<float> seen, seenLocal;

    explicit Army(WorkerPool* workers, int units = 150) {
        world.log().SetEchoToStderr(false);
        world.SetWorkers(workers);
        auto controller = BuildOrFail(Swing());
        GameObject& holder = world.CreateObject("Army");
        for (int i = 0; i < units; ++i) {
            Transform& unit = world.CreateObject("Unit", &holder.transform()).transform();
            unit.SetLocalPosition({static_cast<float>(i), 0, 0});
            Transform& hips = world.CreateObject("Hips", &unit).transform();
            arms.push_back(&world.CreateObject("Arm", &hips).transform());
            all.insert(all.end(), {&unit, &hips, arms.back()});
            if (i % 3 == 0) {
                GameObject& rider = world.CreateObject("Rider", &hips);
                Transform& riderHips = world.CreateObject("Hips", &rider.transform()).transform();
                Transform& riderArm = world.CreateObject("Arm", &riderHips).transform();
                all.insert(all.end(), {&rider.transform(), &riderHips, &riderArm});
                rider.AddComponent<Animator>(controller).SetSpeed(1.3f);
            }
            EventLog& log = unit.gameObject().AddComponent<EventLog>();
            if (i > 0) {
                const Transform* previous = arms[static_cast<size_t>(i) - 1];
                log.onEvent = [this, previous](const AnimationEvent&) {
                    seen.push_back(previous->position().x);
                    seenLocal.push_back(previous->localPosition().x);
                };
            }
            // Speeds apart, so events fall in different frames and split the batches.
            unit.gameObject().AddComponent<Animator>(controller).SetSpeed(0.8f + 0.01f * static_cast<float>(i % 37));
        }
    }

    // Every object's world pose, as bits.
    std::vector<uint32_t> Poses() const {
        std::vector<uint32_t> bits;
        for (const Transform* t : all) {
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            const float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
            for (float f : v) {
                uint32_t u;
                std::memcpy(&u, &f, sizeof u);
                bits.push_back(u);
            }
        }
        return bits;
    }
};

}  // namespace

TEST(AnimatorThreads, PosesAreTheSameBitsForAnyThreadCount) {
    std::vector<std::vector<uint32_t>> reference;
    std::vector<float> referenceSeen;
    {
        Army army(nullptr);
        for (int frame = 0; frame < 90; ++frame) {
            army.world.StepFrame(1.0f / 30.0f);
            reference.push_back(army.Poses());
        }
        referenceSeen = army.seen;
    }
    ASSERT_GT(referenceSeen.size(), 100u) << "the events split the batches";
    for (int threads : {1, 2, 4, WorkerPool::MachineThreads()}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        WorkerPool pool(threads);
        Army army(&pool);
        for (int frame = 0; frame < 90; ++frame) {
            army.world.StepFrame(1.0f / 30.0f);
            ASSERT_EQ(army.Poses(), reference[static_cast<size_t>(frame)]) << "frame " << frame;
        }
        EXPECT_EQ(army.seen, referenceSeen);
    }
}

// The event of the second unit reads the first unit's arm where this frame's pose put it.
TEST(AnimatorThreads, AnEventSeesThePosesWrittenBeforeItInTheSameFrame) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        WorkerPool pool(threads);
        Army army(&pool, 2);
        // Unit 0 at speed 0.8, unit 1 at 0.81: unit 1's event at its clip time 0.5 comes in the
        // frame that takes it past 0.5 / 0.81 s.
        float t = 0.0f;
        while (army.seenLocal.empty() && t < 2.0f) {
            army.world.StepFrame(0.05f);
            t += 0.05f;
        }
        ASSERT_EQ(army.seenLocal.size(), 1u);
        // Unit 0's arm slides 2 m per clip second, at 0.8 clip seconds per second.
        const float now = army.world.clock().time();
        EXPECT_NEAR(army.seenLocal[0], 2.0f * 0.8f * now, 1e-4f)
            << "not the pose of the frame before (" << 2.0f * 0.8f * (now - 0.05f) << ")";
    }
}
