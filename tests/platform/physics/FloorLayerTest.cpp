#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace rf;
using rf::testing::PhysicsTest;

namespace {

constexpr int kFloor = 14;

// The fixture's unit capsule rests with its bottom exactly on the ground's top, so it touches it.
class FloorLayerTest : public PhysicsTest {
protected:
    int UnitGroundContacts() const { return static_cast<int>(std::count(log.begin(), log.end(), "U hit Ground")); }
};

}  // namespace

TEST_F(FloorLayerTest, UprightBodiesNeverPairWithTheFloorOthersStillDo) {
    struct Case {
        const char* what;
        RigidbodyConstraints constraints;
        bool kinematic;
        bool floor;
        bool pairs;
    };
    const auto upright = static_cast<RigidbodyConstraints>(84);
    const Case cases[] = {
        {"upright on a plain layer", upright, false, false, true},
        {"upright on a floor", upright, false, true, false},
        {"free to tilt", RigidbodyConstraints::FreezePositionY, false, true, true},
        {"free to fall", RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, false, true, true},
        {"kinematic", upright, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w(3);
        PhysicsWorld& p = w.system<PhysicsWorld>();
        p.SetFloorLayer(kFloor, c.floor);
        std::vector<std::string> lines;
        GameObject& ground = w.CreateObject("Ground");
        ground.SetLayer(kFloor);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        GameObject& u = w.CreateObject("U");
        auto& cap = u.AddComponent<CapsuleCollider>();
        cap.SetRadius(0.4f);
        cap.SetHeight(1.8f);
        cap.SetCenter({0, 0.9f, 0});  // the bottom touches the ground's top
        auto& body = u.AddComponent<Rigidbody>();
        body.SetConstraints(c.constraints);
        body.SetIsKinematic(c.kinematic);
        u.AddComponent<rf::testing::ContactLog>(&lines);
        for (int i = 0; i < 5; ++i) w.StepFrame(0.02f);
        EXPECT_EQ(p.pairCount(), c.pairs ? 1 : 0);
        EXPECT_EQ(lines, c.pairs ? std::vector<std::string>{"U hit Ground"} : std::vector<std::string>{});
        // Whatever may fall lands on the floor instead of falling through it.
        EXPECT_GT(u.transform().position().y, -0.1f);
    }
}

TEST_F(FloorLayerTest, FloorStillCatchesFallingBodiesAndBodiesOnAFloorLayerAreNoFloor) {
    physics.SetFloorLayer(kFloor, true);
    Ground(kFloor);
    GameObject& ball = Ball("Ball", {0, 3, 0});
    // A loose crate on the floor layer is a body, not a floor: an upright unit still bumps it.
    GameObject& crate = Ball("Crate", {3, 0.5f, 0}, 0.5f);
    crate.SetLayer(kFloor);
    GameObject& unit = Unit("U", {0, 0, 3});
    Listen(ball);
    Listen(unit);
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Ball hit Ground"}));

    unit.GetComponent<Rigidbody>()->SetPosition({2.2f, 0, 0});  // into the crate's side
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Ball hit Ground", "U hit Crate"}));
}

TEST_F(FloorLayerTest, LosingTheUprightHoldOrTurningAFloorOnRefiltersAtOnce) {
    Ground(kFloor);
    GameObject& u = Unit("U", {0, 0, 0});
    Listen(u);
    Step(3);
    ASSERT_EQ(UnitGroundContacts(), 1);  // not a floor yet: the standing unit touches the ground

    physics.SetFloorLayer(kFloor, true);  // bodies already in the world are filtered anew
    Step(3);
    EXPECT_EQ(physics.pairCount(), 0);

    // Let go of the height: the unit now lies on the floor like any body, and touches it again.
    u.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    u.transform().SetPosition({0, 1, 0});
    Step(60);
    EXPECT_EQ(physics.pairCount(), 1);
    EXPECT_EQ(UnitGroundContacts(), 2);
    EXPECT_NEAR(u.transform().position().y, 0.0f, 0.05f);
}
