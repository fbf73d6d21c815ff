#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"

using namespace rf;
using rf::testing::PhysicsTest;

namespace {

using BodyTest = PhysicsTest;

GameObject& Crate(World& w, const std::string& name, Vector3 at, bool kinematic = false) {
    GameObject& c = w.CreateObject(name);
    c.transform().SetPosition(at);
    c.AddComponent<BoxCollider>();
    c.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
    return c;
}

float TiltDegrees(const Transform& t) { return Vector3::Angle(t.up(), Vector3::Up()); }

}  // namespace

TEST_F(BodyTest, Constraint84CapsuleSlidesAndNeverTips) {
    Ground();
    GameObject& unit = Unit("Unit", {0, 0, 0});
    auto* rb = unit.GetComponent<Rigidbody>();
    GameObject& rock = Ball("Rock", {-4, 1.6f, 0.2f}, 0.3f, false);
    rock.GetComponent<Rigidbody>()->SetMass(5);
    Step(5);
    // A blow high up and off to the side would tip a free body over and spin it.
    rb->AddForceAtPosition({4, 0, 0}, {0, 1.7f, 0.3f}, ForceMode::Impulse);
    rock.GetComponent<Rigidbody>()->SetVelocity({12, 0, 0});  // and a rock at chest height
    for (int i = 0; i < 200; ++i) {
        Step();
        Quaternion q = unit.transform().rotation();
        ASSERT_EQ(q.x, 0.0f) << "step " << i;
        ASSERT_EQ(q.z, 0.0f) << "step " << i;
        ASSERT_EQ(unit.transform().position().y, 0.0f) << "step " << i;
    }
    EXPECT_GT(unit.transform().position().x, 1.0f);                        // it slid
    EXPECT_GT(std::fabs(unit.transform().eulerAngles().y - 180.0f), 1.0f);  // and turned about y
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesAtNextStepPushingWhatIsInTheWay) {
    Ground();
    GameObject& pusher = Crate(world, "Pusher", {0, 0.5f, 0}, true);
    GameObject& crate = Crate(world, "Crate", {1.2f, 0.5f, 0});
    auto* rb = pusher.GetComponent<Rigidbody>();
    Step(2);
    rb->MovePosition({0.5f, 0.5f, 0});
    EXPECT_EQ(pusher.transform().position().x, 0.0f);  // not before the step
    Step();
    EXPECT_EQ(pusher.transform().position().x, 0.5f);
    EXPECT_EQ(rb->position().x, 0.5f);
    EXPECT_GT(crate.GetComponent<Rigidbody>()->velocity().x, 1.0f);
    for (int i = 1; i <= 40; ++i) {
        rb->MovePosition({0.5f + 0.05f * static_cast<float>(i), 0.5f, 0});
        Step();
        ASSERT_FLOAT_EQ(pusher.transform().position().x, 0.5f + 0.05f * static_cast<float>(i));
    }
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.95f);  // pushed ahead
}

// Code that places a body and then moves it in the same frame: the body starts from where the
// code put it, and a position move keeps the rotation the code set.
TEST_F(BodyTest, MoveStartsFromWhatCodeSetOnTheTransform) {
    GameObject& unit = Unit("Unit", {0, 0, 0});
    auto* rb = unit.GetComponent<Rigidbody>();
    Step();
    unit.transform().SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(rb->position(), Vector3(1, 0, 2));
    rb->MovePosition(rb->position() + unit.transform().forward() * 0.08f);
    Step();
    EXPECT_NEAR(unit.transform().position().x, 1.08f, 1e-5f);
    EXPECT_NEAR(unit.transform().position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(unit.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(BodyTest, DynamicMovePositionWalksIntoOthersAndPushesThemApart) {
    Ground();
    GameObject& walker = Unit("Walker", {0, 0, 0});
    walker.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    GameObject& other = Unit("Other", {1.5f, 0, 0});
    auto* rb = walker.GetComponent<Rigidbody>();
    Step();
    for (int i = 0; i < 60; ++i) {
        rb->MovePosition(rb->position() + walker.transform().forward() * 0.08f);
        Step();
    }
    float gap = other.transform().position().x - walker.transform().position().x;
    // Pushing a body as heavy as itself, the walker goes on at about half its pace: 60 steps
    // of 0.08 m would be 4.8 m alone.
    EXPECT_GT(walker.transform().position().x, 2.5f);
    EXPECT_GT(other.transform().position().x, 3.2f);  // pushed along from 1.5
    EXPECT_GT(gap, 0.75f);                            // and they barely overlap (radii 0.4)
    EXPECT_EQ(other.transform().position().y, 0.0f);
}

TEST_F(BodyTest, BodyFallsAsleepWhenStillAndWakesWhenStruck) {
    Ground();
    GameObject& crate = Crate(world, "Crate", {0, 0.6f, 0});
    auto* rb = crate.GetComponent<Rigidbody>();
    Step();
    EXPECT_FALSE(rb->IsSleeping());
    int sleptAt = -1;
    for (int i = 0; i < 300 && sleptAt < 0; ++i) {
        Step();
        if (rb->IsSleeping()) sleptAt = i;
    }
    ASSERT_GE(sleptAt, 90);  // after about two seconds of stillness
    float x = crate.transform().position().x;

    GameObject& rock = Ball("Rock", {-3, 0.5f, 0}, 0.3f, false);
    rock.GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    bool woke = false;
    for (int i = 0; i < 40; ++i) {
        Step();
        woke = woke || !rb->IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(crate.transform().position().x, x + 0.05f);
}

TEST_F(BodyTest, CharacterJointHoldsTheBoneWithinItsLimitsAndGoesKinematic) {
    GameObject& root = world.CreateObject("Root");
    GameObject& pelvis = world.CreateObject("Pelvis", &root.transform());
    pelvis.transform().SetPosition({0, 5, 0});
    pelvis.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& pelvisBody = pelvis.AddComponent<Rigidbody>();
    pelvisBody.SetIsKinematic(true);
    GameObject& leg = world.CreateObject("Leg", &root.transform());
    leg.transform().SetPosition({0, 4.2f, 0});
    leg.AddComponent<BoxCollider>().SetSize({0.2f, 1.2f, 0.2f});
    auto& legBody = leg.AddComponent<Rigidbody>();
    auto& joint = leg.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&pelvisBody);
    joint.SetAnchor({0, 0.6f, 0});
    joint.SetAxis({0, 1, 0});
    joint.SetSwingAxis({1, 0, 0});
    joint.SetTwistLimits(-10, 10);
    joint.SetSwingLimits(20, 20);
    Step();
    ASSERT_TRUE(joint.isHolding());

    legBody.AddForceAtPosition({2.5f, 0, 0}, {0, 3.6f, 0}, ForceMode::Impulse);  // kick the foot
    float maxGap = 0, maxTilt = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        maxGap = std::max(maxGap, Vector3::Distance(leg.transform().TransformPoint({0, 0.6f, 0}), {0, 4.8f, 0}));
        maxTilt = std::max(maxTilt, TiltDegrees(leg.transform()));
    }
    EXPECT_LT(maxGap, 0.05f);
    EXPECT_GT(maxTilt, 15.0f);  // the kick swung it out to the limit...
    EXPECT_LT(maxTilt, 26.0f);  // ...and no further than 20 degrees plus the joint's give

    // Burial: bones go kinematic and follow their parent down.
    legBody.SetIsKinematic(true);
    Step();
    Vector3 before = legBody.position();
    root.transform().Translate({0, -1, 0});
    Step();
    EXPECT_NEAR(legBody.position().y, before.y - 1.0f, 1e-4f);
    EXPECT_NEAR(legBody.position().x, before.x, 1e-4f);
    EXPECT_TRUE(joint.isHolding());
}

TEST_F(BodyTest, JointsHoldInEveryIslandOfACrowdedWorld) {
    // Jointed pairs falling among many separate islands: each island is solved with its own
    // joints, wherever its bodies and joints stand in the world's lists.
    Ground();
    std::vector<CharacterJoint*> joints;
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>((i * 7) % 12) * 3.0f - 18.0f;  // created out of place order
        const float up = 0.2f * static_cast<float>(i);
        Ball(rf::testing::Numbered("Ball", i), {x + 1.5f, 1.0f + up, 2});
        GameObject& pelvis = world.CreateObject(rf::testing::Numbered("Pelvis", i));
        pelvis.transform().SetPosition({x, 2.0f + up, 0});
        pelvis.AddComponent<SphereCollider>().SetRadius(0.2f);
        auto& pelvisBody = pelvis.AddComponent<Rigidbody>();
        GameObject& leg = world.CreateObject(rf::testing::Numbered("Leg", i));
        leg.transform().SetPosition({x + 0.4f, 1.4f + up, 0});  // its top 0.4 m beside the pelvis
        leg.AddComponent<BoxCollider>().SetSize({0.2f, 1.2f, 0.2f});
        leg.AddComponent<Rigidbody>();
        auto& joint = leg.AddComponent<CharacterJoint>();
        joint.SetConnectedBody(&pelvisBody);
        joint.SetAnchor({0, 0.6f, 0});
        joint.SetSwingLimits(30, 30);
        joints.push_back(&joint);
    }
    auto gap = [](const CharacterJoint& j) {
        return Vector3::Distance(j.transform().TransformPoint({0, 0.6f, 0}),
                                 j.connectedBody()->transform().TransformPoint({0.4f, 0, 0}));
    };
    float maxGap = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        for (const CharacterJoint* j : joints) maxGap = std::max(maxGap, gap(*j));
    }
    EXPECT_LT(maxGap, 0.25f);  // some give as they hit the ground; a joint left unsolved drops its leg
    for (const CharacterJoint* j : joints) {
        EXPECT_LT(gap(*j), 0.02f) << j->gameObject().name();  // lying still, held together
        EXPECT_LT(j->transform().position().y, 1.0f) << j->gameObject().name();  // they fell to the ground
    }
}

TEST_F(BodyTest, InstantiatedCopiesGetBodiesOfTheirOwn) {
    GameObject& tmpl = world.CreateTemplate("Crate");
    tmpl.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& body = tmpl.AddComponent<Rigidbody>();
    body.SetMass(3);
    body.SetUseGravity(false);
    Step();
    EXPECT_EQ(physics.bodyCount(), 0);  // templates are not simulated

    GameObject& a = world.Instantiate(tmpl, {0, 5, 0}, Quaternion::Identity());
    GameObject& b = world.Instantiate(tmpl, {5, 5, 0}, Quaternion::Identity());
    a.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Step(10);
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_EQ(b.GetComponent<Rigidbody>()->mass(), 3.0f);
    EXPECT_NEAR(a.transform().position().x, 0.4f, 1e-4f);
    EXPECT_EQ(b.transform().position().x, 5.0f);
    EXPECT_EQ(tmpl.transform().position().x, 0.0f);
}
