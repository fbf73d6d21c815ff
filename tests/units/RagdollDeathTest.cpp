/*
 * Kills bodies that carry a physics skeleton and follows them through the throw, the rest on the
 * ground, the burial under a cross and the reset for another battle. Die moves the pose from the
 * animated bones to the physics bones and pushes the head; after `waitForBury` seconds the bones
 * leave the simulation, a cross grows and the unit sinks until it is switched off. A body outside
 * the camera's view skips straight to its cross. Time moves only through Frames, so what is read
 * right after Kill is the state before any physics step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "units/RagdollKit.h"

using namespace rf;
using namespace rf::test;

namespace {

// Seconds per frame for Scene, so ten frames make one second; the frame counts in the tests rest
// on this value.
constexpr float kFrame = 0.1f;

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

float Yaw(const Transform& t) { return t.eulerAngles().y; }

// Kinematic with the collider off, for all parts. This is not the opposite of AllDynamic: a body
// with mixed parts fails both checks, and one with no parts passes both.
bool AllKinematic(const Ragdoll& r) {
    for (const RagdollPart& p : r.parts)
        if (!p.rigidbody->isKinematic() || p.collider->enabled()) return false;
    return true;
}
bool AllDynamic(const Ragdoll& r) {
    for (const RagdollPart& p : r.parts)
        if (p.rigidbody->isKinematic() || !p.collider->enabled()) return false;
    return true;
}

// A blue body at the origin with a red one far away, so the battle goes on; the battle runs.
struct Scene {
    // Declared before `unit`, because members are initialised in this order and `unit` refers to a
    // body that `field` creates.
    RagdollField field;
    BotInfo& unit;
    Scene(Vector3 at = {}, float yaw = 90.0f, BodyOptions o = {})
        : unit(field.AddBody("Soldier", true, at, yaw, o)) {
        field.f.AddUnit("Foe", false, {80, 0, 60});
        // The camera is aimed 1 m above the unit's feet, so a death in this scene is a seen one
        // unless a test turns the camera away.
        field.LookAt(at + Vector3{0, 1, 0});
        field.f.Start();
        field.f.Frames(1, kFrame);
    }
    void Kill(Vector3 from, float force) { BattleFixture::Move(unit).Die(from, force); }
    BotRagdollDeath& death() { return RagdollField::Death(unit); }
    Ragdoll& body() { return RagdollField::Body(unit); }
    Transform& root() { return unit.unitObject->transform(); }
    void Frames(int n) { field.f.Frames(n, kFrame); }
};

}  // namespace

TEST(RagdollDeath, ThrowsTheBodyAwayFromTheBlowAndUpBySameAmount) {
    struct Case {
        const char* name;
        Vector3 from;
        float force, multiplier;
        Vector3 impulse;
    };
    // The impulse is force times multiplier, once along the line from the blow to the unit and
    // once straight up. For the second case that line is (0, -1, -4) / sqrt(17) = (0, -0.243,
    // -0.970); times 6, plus 6 upwards, gives about (0, 4.54, -5.82). A blow from the unit's own
    // position has no direction, so only the upward part is left and nothing may turn into NaN.
    const Case cases[] = {
        {"blow from due west", {-3, 0, 0}, 5, 1, {5, 5, 0}},
        {"blow from the north, doubled", {0, 1, 4}, 3, 2, {0, 6 - 6 * 0.2425356f, -6 * 0.9701425f}},
        {"blow from where it stands", {0, 0, 0}, 5, 1, {0, 5, 0}},
        {"no force", {-3, 0, 0}, 0, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Scene s;
        s.death().forceMultiplier = c.multiplier;
        Rigidbody* head = s.death().forceRB.Get();
        ASSERT_NE(head, nullptr) << c.name;
        ASSERT_EQ(head, s.body().ragdollHead->rigidbody.Get()) << c.name;
        ASSERT_EQ(head->mass(), 1.0f);
        s.Kill(c.from, c.force);
        Vector3 v = head->velocity();  // impulse over a mass of 1, before any physics step
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.name;
        ExpectNear(v, c.impulse, 1e-4f, c.name);
        s.Frames(3);
        EXPECT_TRUE(std::isfinite(head->transform().position().y)) << c.name;
    }
}

TEST(RagdollDeath, PhysicsBonesTakeTheAnimatedPoseAndTheShapesMoveOntoThem) {
    Scene s({2, 0, 1}, 90.0f);
    BotInfo& u = s.unit;
    // The bones are moved out of their rest pose first; otherwise physics bones that merely stayed
    // at rest would match them too.
    RagdollField::Bone(u, "Skeleton/Hips")->SetLocalRotation(Quaternion::Euler(0, 0, 25));
    RagdollField::Bone(u, "Skeleton/Hips/chest")->SetLocalRotation(Quaternion::Euler(30, 10, 0));
    RagdollField::Bone(u, "Skeleton/Hips/chest/head")->SetLocalPosition({0, 0.45f, 0.05f});
    RagdollField::Bone(u, "Skeleton/Hips/chest/Sword")->gameObject().SetActive(false);  // a look not worn
    RagdollField::Bone(u, "Skeleton/Hips/leg_L")->gameObject().GetComponent<ShapeRenderer>()->material = MaterialSlot::Gold;
    Ragdoll& r = s.body();
    ASSERT_EQ(r.parts.size(), 5u);
    // Taken before the death, because switching the animated skeleton off makes its shapes read as
    // not shown.
    std::vector<Bounds> before;
    std::vector<bool> shown;
    for (const auto& shape : r.skinnedBodies) {
        before.push_back(shape->worldBounds());
        shown.push_back(shape->isActiveAndEnabled());
    }
    Animator* animator = u.unitObject->GetComponent<Animator>();
    ASSERT_TRUE(animator->enabled());

    // No force, and no frame before the comparisons, so neither the throw nor gravity has moved a
    // bone away from the copied pose.
    s.Kill({-3, 0, 1}, 0.0f);

    EXPECT_FALSE(r.skeletonRoot->gameObject().activeSelf());
    EXPECT_TRUE(r.skeletonRagdollRoot->gameObject().activeInHierarchy());
    EXPECT_FALSE(s.death().shadow->activeSelf());
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(AllDynamic(r));
    for (const char* bone : {"Hips", "Hips/chest", "Hips/chest/head", "Hips/leg_L", "Hips/leg_R"}) {
        Transform* from = RagdollField::Bone(u, std::string("Skeleton/") + bone);
        Transform* to = RagdollField::Bone(u, std::string("Skeleton Ragdoll/") + bone);
        ExpectNear(to->position(), from->position(), 1e-5f, bone);
        EXPECT_LT(Quaternion::Angle(to->rotation(), from->rotation()), 0.01f) << bone;
    }
    // Every shape of the skeleton (the sword on its own object too) has its copy on the physics
    // bones, drawn where the original was, with its look and shown state.
    int copies = 0;
    for (size_t i = 0; i < r.skinnedBodies.size(); ++i) {
        const ShapeRenderer* copy = r.ragdollShapes[i].Get();
        // The ground shadow is not part of the skeleton. Its entry in `ragdollShapes` stays null
        // rather than being left out, which keeps both lists on the same index.
        if (r.skinnedBodies[i]->gameObject().name() == "SpriteShadow") {
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr) << r.skinnedBodies[i]->gameObject().name();
        ++copies;
        EXPECT_TRUE(copy->transform().IsChildOf(*r.skeletonRagdollRoot));
        EXPECT_FALSE(r.skinnedBodies[i]->isActiveAndEnabled());
        // The sword hidden above must stay hidden as a copy, so the expected value comes from
        // `shown` and is not simply true.
        EXPECT_EQ(copy->isActiveAndEnabled(), shown[i]) << copy->gameObject().name();
        EXPECT_EQ(copy->material, r.skinnedBodies[i]->material);
        ExpectNear(copy->worldBounds().center, before[i].center, 1e-4f, copy->gameObject().name());
        ExpectNear(copy->worldBounds().extents, before[i].extents, 1e-4f, copy->gameObject().name());
    }
    // Five bones with a shape each, plus the sword.
    EXPECT_EQ(copies, 6);
}

TEST(RagdollDeath, SeenBodyLiesGetsAGrowingCrossSinksAndIsSwitchedOff) {
    Scene s({2, 0, 3}, 90.0f);
    s.death().waitForBury = 3.0f;
    s.Kill({-3, 0, 3}, 2.0f);
    ASSERT_TRUE(s.unit.unitObject->activeSelf());
    s.Frames(29);  // 2.9 s: lying
    EXPECT_TRUE(s.field.Crosses().empty());
    EXPECT_TRUE(AllDynamic(s.body()));
    EXPECT_EQ(s.root().position().y, 0.0f);
    // Counted while the bones are still simulated, so that the drop at the burial can be compared
    // with the number of parts.
    const int lyingBodies = s.field.f.world.system<PhysicsWorld>().bodyCount();

    s.Frames(1);  // 3 s: the cross, at the chest, turned like it
    std::vector<Transform*> crosses = s.field.Crosses();
    ASSERT_EQ(crosses.size(), 1u);
    Transform& cross = *crosses[0];
    const Transform& chest = *s.body().ragdollChest;
    ExpectNear(cross.position(), {chest.position().x, 0, chest.position().z}, 1e-4f, "cross at the chest");
    // The remainder brings the difference into -180 to 180 degrees, so yaws of 359.995 and 0 count
    // as 0.005 apart and not as a full turn.
    EXPECT_NEAR(std::remainder(Yaw(cross) - Yaw(chest), 360.0f), 0.0f, 0.01f);
    EXPECT_EQ(s.field.f.crosses->list.front().renderer->material, MaterialSlot::Metal);  // blue side
    EXPECT_TRUE(AllKinematic(s.body()));
    // The buried bones leave the simulation and sink with the unit as plain bones.
    EXPECT_EQ(s.field.f.world.system<PhysicsWorld>().bodyCount(), lyingBodies - static_cast<int>(s.body().parts.size()));
    EXPECT_LT(cross.localScale().x, 1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {  // it grows for 3 s, overshooting on the way
        s.Frames(1);
        largest = std::max(largest, cross.localScale().x);
        EXPECT_EQ(cross.localScale().x, cross.localScale().y);
    }
    // Above the final scale of 1.2, which shows that the growth passes its goal before it settles
    // there.
    EXPECT_GT(largest, 1.25f);
    EXPECT_EQ(cross.localScale(), Vector3::One() * 1.2f);

    // Sinking at 0.5 m/s since the burial frame (31 frames of movement by now).
    EXPECT_NEAR(s.root().position().y, -0.5f * 3.1f, 1e-3f);
    ExpectNear(cross.position(), {chest.position().x, 0, chest.position().z}, 1e-4f, "the cross stays");
    // 31 + 65 = 96 frames at 0.05 m each put the unit at -4.8 m, short of the -5 m where it is
    // switched off. Six more would reach -5.1 m, so the limit is crossed among them.
    s.Frames(65);  // 9.6 s of sinking
    EXPECT_TRUE(s.unit.unitObject->activeSelf());
    s.Frames(6);
    EXPECT_FALSE(s.unit.unitObject->activeSelf());
    EXPECT_LE(s.root().position().y, -5.0f);
    // At most one frame's sinking, 0.05 m, beyond the limit: the unit is switched off in the frame
    // that crosses it and stops there.
    EXPECT_GT(s.root().position().y, -5.0f - 0.5f * kFrame - 1e-4f);
    // The cross outlives the unit, so it cannot hang below the unit's object.
    EXPECT_TRUE(cross.gameObject().activeSelf());
}

// Burial switches the rigidbodies off. Making the bones dynamic again has to switch them on and
// let the joints take hold, even when no reset came in between; otherwise the body would hang
// still or fall apart.
TEST(RagdollDeath, BuriedBonesThrownAgainWithoutAResetAreBodiesAgain) {
    Scene s;
    s.death().waitForBury = 0.5f;
    s.Kill({-3, 0, 0}, 2.0f);
    s.Frames(6);  // buried: the bones left the simulation
    for (const RagdollPart& p : s.body().parts) ASSERT_FALSE(p.rigidbody->enabled());
    s.body().MakeWalkable();
    s.Frames(1);
    EXPECT_TRUE(AllDynamic(s.body()));
    for (const RagdollPart& p : s.body().parts) {
        EXPECT_TRUE(p.rigidbody->enabled()) << p.boneObject->name();
        // A part may have no joint, as nothing above it holds it.
        if (p.joint) {
            EXPECT_TRUE(p.joint->isHolding()) << p.boneObject->name();
        }
    }
}

// No frame runs after Die: the cross must already stand at full scale, at the unit's own position
// and yaw rather than the chest's, and the unit must be off.
TEST(RagdollDeath, UnseenBodyGetsItsCrossAtOnceAndIsSwitchedOff) {
    RagdollField field;
    BotInfo& unit = field.AddBody("Soldier", false, {4, 0, -2}, 270.0f);
    field.f.AddUnit("Foe", true, {-80, 0, 60});
    field.LookAway();
    field.f.Start();
    field.f.Frames(1, kFrame);
    BattleFixture::Move(unit).Die({9, 0, -2}, 5.0f);

    EXPECT_FALSE(unit.unitObject->activeSelf());
    std::vector<Transform*> crosses = field.Crosses();
    ASSERT_EQ(crosses.size(), 1u);
    ExpectNear(crosses[0]->position(), {4, 0, -2}, 1e-5f, "cross at the unit");
    EXPECT_NEAR(Yaw(*crosses[0]), 270.0f, 0.01f);
    EXPECT_EQ(crosses[0]->localScale(), Vector3::One() * 1.2f);
    EXPECT_EQ(field.f.crosses->list.front().renderer->material, MaterialSlot::Fire);  // red side
}

// Each case arranges a fresh field and asks IsVisible without a death. The view that counts is
// that of the camera tagged as main, so taking the tag away makes the body unseen, and one shown
// shape inside the view is enough.
TEST(RagdollVisibility, ShownShapesInsideTheMainCameraView) {
    struct Case {
        const char* name;
        void (*arrange)(RagdollField&, BotInfo&);
        bool visible;
    };
    const Case cases[] = {
        {"in view", [](RagdollField&, BotInfo&) {}, true},
        {"camera turned away", [](RagdollField& f, BotInfo&) { f.LookAway(); }, false},
        {"camera looking at the next hill", [](RagdollField& f, BotInfo&) { f.LookAt({60, 1, 0}); }, false},
        {"no main camera", [](RagdollField& f, BotInfo&) { f.camera->gameObject().SetTag("Untagged"); }, false},
        {"shapes hidden",
         [](RagdollField&, BotInfo& u) {
             RagdollField::Bone(u, "Skeleton")->gameObject().SetActive(false);
             // The shadow is a shape outside the skeleton, so it has to be hidden as well before
             // nothing of the unit is shown.
             RagdollField::Bone(u, "SpriteShadow")->gameObject().SetActive(false);
         },
         false},
        {"only the sword in view",
         [](RagdollField& f, BotInfo& u) {
             // The camera stands 1 m in front of the body, looking away from it and no farther
             // than 2 m. The sword, set 2 m ahead of the chest, is then about 1 m before the lens
             // while the rest of the body is behind it.
             f.camera->transform().SetPosition({0.3f, 1.35f, 1.0f});
             f.camera->transform().SetRotation(Quaternion::Identity());
             f.camera->farClipPlane = 2.0f;
             RagdollField::Bone(u, "Skeleton/Hips/chest/Sword")->SetLocalPosition({0.3f, 0, 2.0f});
         },
         true},
    };
    for (const Case& c : cases) {
        RagdollField field;
        BotInfo& unit = field.AddBody("Soldier", true, {0, 0, 0}, 0.0f);
        c.arrange(field, unit);
        EXPECT_EQ(RagdollField::Body(unit).IsVisible(), c.visible) << c.name;
    }
}

TEST(RagdollDeath, MissingBonesFallBackInsteadOfFailing) {
    struct Case {
        const char* name;
        BodyOptions options;
        bool thrown;        // a head body got the impulse
        bool crossAtUnit;   // else at the chest
    };
    // `skull` and `torso` rename a bone, so it exists but is not found under the expected name.
    // Without a head there is nothing to push, yet the cross still finds the chest; without a
    // chest the throw works and the cross falls back to the unit's position and yaw.
    const Case cases[] = {
        {"no physics skeleton", {.physics = false}, false, true},
        {"no animated skeleton", {.skeleton = false}, false, true},
        {"no shapes", {.shapes = false}, false, true},
        {"no head", {.head = "skull"}, false, false},
        {"no chest", {.chest = "torso"}, true, true},
    };
    for (const Case& c : cases) {
        Scene s({4, 0, -2}, 90.0f, c.options);
        EXPECT_EQ(s.death().forceRB.Get() != nullptr, c.thrown) << c.name;
        s.Kill({4, 0, -6}, 5.0f);
        s.Frames(35);
        std::vector<Transform*> crosses = s.field.Crosses();
        ASSERT_EQ(crosses.size(), 1u) << c.name;
        Vector3 expected{4, 0, -2};
        float yaw = 90.0f;
        if (!c.crossAtUnit) {
            const Transform& chest = *s.body().ragdollChest;
            // Height 0, since the cross stands on the ground whatever the chest's height. The
            // sinking since the burial is vertical, so the chest's x and z still give the place of
            // the cross.
            expected = {chest.position().x, 0, chest.position().z};
            yaw = Yaw(chest);
        }
        ExpectNear(crosses[0]->position(), expected, 1e-4f, c.name);
        EXPECT_NEAR(std::remainder(Yaw(*crosses[0]) - yaw, 360.0f), 0.0f, 0.01f) << c.name;
        for (const RagdollPart& p : s.body().parts)
            EXPECT_TRUE(std::isfinite(p.transform->position().y)) << c.name;
        BattleFixture::Move(s.unit).ResetEverything();  // and back, without failing either
        // Passes for a body that has no shadow; one that has it must show it again.
        EXPECT_FALSE(s.death().shadow && !s.death().shadow->activeSelf()) << c.name;
    }
}

TEST(RagdollRest, FallenBodySleepsOnceStillAndWakesWhenStruck) {
    Scene s;
    // Puts the burial far beyond the test, because it would make the bones kinematic and take them
    // out of the simulation, hiding whether they fell asleep by themselves.
    s.death().waitForBury = 60.0f;
    s.Kill({-3, 0, 0}, 1.0f);
    s.Frames(2);
    EXPECT_TRUE(s.body().IsAwake());
    int frames = 2;
    // The cap of 100 frames, 10 s, ends the loop for a body that never settles; the time check
    // below then fails.
    while (s.body().IsAwake() && frames < 100) {
        s.Frames(1);
        ++frames;
    }
    // Lying bodies tremble on their joints, so the physics alone would keep this one awake; it
    // sleeps once it lies still, well before its burial would be due.
    EXPECT_LT(frames * kFrame, 3.0f);
    EXPECT_TRUE(AllDynamic(s.body()));  // asleep, not kinematic
    auto poses = [&] {
        std::vector<Vector3> out;
        for (const RagdollPart& p : s.body().parts) out.push_back(p.transform->position());
        return out;
    };
    std::vector<Vector3> lying = poses();
    s.Frames(10);
    // Exact equality: sleeping bones do not move at all, so even a slight drift over this second
    // counts as a failure.
    EXPECT_EQ(poses(), lying);

    GameObject& rock = s.field.f.world.CreateObject("Rock");
    Vector3 chest = s.body().ragdollChest->gameObject().GetComponent<BoxCollider>()->bounds().center;
    // Placed above the chest's collider rather than the bone's origin, so that the falling rock
    // meets the body however it came to lie.
    rock.transform().SetPosition(chest + Vector3{0, 1.0f, 0});
    rock.AddComponent<SphereCollider>().SetRadius(0.2f);
    rock.AddComponent<Rigidbody>().SetMass(20.0f);
    bool woke = false;
    for (int i = 0; i < 10; ++i) {
        s.Frames(1);
        // Remembered over the frames, since the body may wake and settle again before the loop
        // ends.
        woke = woke || s.body().IsAwake();
    }
    EXPECT_TRUE(woke);
    float pushed = 0.0f;
    std::vector<Vector3> now = poses();
    for (size_t i = 0; i < now.size(); ++i) pushed = std::max(pushed, Vector3::Distance(now[i], lying[i]));
    EXPECT_GT(pushed, 0.01f);
    for (int i = 0; i < 40 && s.body().IsAwake(); ++i) s.Frames(1);
    EXPECT_FALSE(s.body().IsAwake());
    EXPECT_TRUE(AllDynamic(s.body()));
}

TEST(RagdollDeath, ResetReturnsTheLivingBodyForTheNextBattle) {
    Scene s;
    BoxCollider& obstacle = s.unit.unitObject->AddComponent<BoxCollider>();
    obstacle.SetEnabled(false);
    s.death().staticCollider = &obstacle;
    Ragdoll& r = s.body();
    // Local poses, which stay comparable although the unit's root sinks before the reset.
    std::vector<std::pair<Vector3, Quaternion>> rest;
    for (const RagdollPart& p : r.parts) rest.emplace_back(p.transform->localPosition(), p.transform->localRotation());

    // Returns the bone positions and, as the last entry, the head's velocity, all read right after
    // Die. The two deaths are thus compared in pose and throw before any physics step.
    auto die = [&] {
        s.Kill({-3, 0, 0}, 4.0f);
        std::vector<Vector3> poses;
        for (const RagdollPart& p : r.parts) poses.push_back(p.transform->position());
        poses.push_back(s.death().forceRB->velocity());
        return poses;
    };
    std::vector<Vector3> first = die();
    EXPECT_TRUE(obstacle.enabled());
    s.Frames(40);  // sinking, the cross growing
    ASSERT_LT(s.root().position().y, 0.0f);
    ASSERT_EQ(s.field.Crosses().size(), 1u);
    Transform& cross = *s.field.Crosses()[0];

    BattleFixture::Move(s.unit).ResetEverything();
    // Only a halt is asked for here: the unit's own reset need not lift it back to the ground, and
    // the test places it itself before the next battle.
    float y = s.root().position().y;
    Vector3 crossScale = cross.localScale();
    s.Frames(5);
    EXPECT_EQ(s.root().position().y, y);  // no longer sinking
    EXPECT_EQ(cross.localScale(), crossScale);  // nor growing the cross
    EXPECT_FALSE(s.field.f.world.system<TweenManager>().IsTweening(&cross));
    EXPECT_TRUE(r.skeletonRoot->gameObject().activeSelf());
    EXPECT_FALSE(r.skeletonRagdollRoot->gameObject().activeSelf());
    EXPECT_TRUE(AllKinematic(r));
    // The burial switched the bodies off. They must be on again after the reset, though kinematic,
    // or the next death would throw bones that the simulation does not know.
    for (const RagdollPart& p : r.parts) EXPECT_TRUE(p.rigidbody->enabled() && (!p.joint || p.joint->enabled()));
    for (size_t i = 0; i < r.parts.size(); ++i) {
        ExpectNear(r.parts[i].transform->localPosition(), rest[i].first, 1e-6f, r.parts[i].boneObject->name());
        EXPECT_LT(Quaternion::Angle(r.parts[i].transform->localRotation(), rest[i].second), 0.01f);
    }
    EXPECT_TRUE(s.death().shadow->activeSelf());
    EXPECT_TRUE(s.unit.unitObject->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(obstacle.enabled());

    // The next battle: the battle is reset, the units placed again; it falls exactly as it did
    // the first time.
    s.field.f.gc->ResetEverything();
    for (auto& info : s.field.f.infos) info->unitObject->SetActive(true);
    s.root().SetPosition({0, 0, 0});
    s.field.f.Start();
    // The same single frame that Scene ran before the first death, so the animated pose is taken
    // at the same moment of the battle.
    s.Frames(1);
    std::vector<Vector3> second = die();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ExpectNear(second[i], first[i], 1e-5f, "pose " + std::to_string(i));
}

TEST(RagdollRest, HeapSleepsOnceItsLastBodyLiesStill) {
    RagdollField field;
    std::vector<BotInfo*> heap;
    // Three columns and two rows, 0.5 m apart, so body 4 stands at x 0.5, z 0.5. That is close
    // enough for the fallen bodies to lie on one another and keep each other moving.
    for (int i = 0; i < 6; ++i)
        heap.push_back(&field.AddBody("Soldier" + std::to_string(i), true, {0.5f * (i % 3), 0, 0.5f * (i / 3)}, 90.0f));
    field.f.AddUnit("Foe", false, {80, 0, 60});
    field.f.Start();
    // Finer frames than `kFrame`, so that the time to fall asleep is measured to 0.02 s.
    field.f.Frames(1, 0.02f);
    for (BotInfo* u : heap) {
        RagdollField::Death(*u).waitForBury = 60.0f;
        // Each blow comes from 1 m to the west of its own target, so the whole heap is thrown the
        // same way.
        BattleFixture::Move(*u).Die(u->unitObject->transform().position() - Vector3{1, 0, 0}, 3.0f);
    }
    auto awake = [&] {
        int n = 0;
        for (BotInfo* u : heap) n += RagdollField::Body(*u).IsAwake() ? 1 : 0;
        return n;
    };
    int frames = 0;
    // Ends after 10 s at the latest, so a heap that never settles fails the checks below instead
    // of hanging the test.
    while (awake() > 0 && frames < 500) {
        field.f.Frames(1, 0.02f);
        ++frames;
    }
    EXPECT_EQ(awake(), 0) << "after " << frames * 0.02f << " s";
    // A heap whose bones still creep is taken as lying still soon after the settle deadline, once
    // no bone moves like a struck one: well before the burial at 3 s, so fallen bodies cost the
    // simulation nothing for most of the time they lie.
    EXPECT_LE(frames * 0.02f, 2.2f);
    field.f.Frames(50, 0.02f);
    EXPECT_EQ(awake(), 0);  // and it stays asleep
}
