#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/Camera.h"

using namespace rf;
using rf::testing::Numbered;
using rf::testing::PhysicsTest;

namespace {
using QueryTest = PhysicsTest;
}

TEST_F(QueryTest, OverlapsFillAtMostTheCapacityFirstCreatedFirst) {
    std::vector<Collider*> made;
    for (int i = 0; i < 10; ++i) {
        GameObject& go = Ball(Numbered("B", i), {static_cast<float>(9 - i) * 0.3f, 0, 0}, 0.2f, false);
        made.push_back(go.GetComponent<SphereCollider>());
    }
    GameObject& trigger = TriggerBox("T", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    GameObject& far = Ball("Far", {20, 0, 0}, 0.2f, false);
    (void)far;
    Collider* buf[16] = {};

    // Spatial order is the reverse of creation order; the buffer still gets the first created.
    ASSERT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 4.0f, buf, 3), 3);
    EXPECT_EQ(buf[0], made[0]);
    EXPECT_EQ(buf[1], made[1]);
    EXPECT_EQ(buf[2], made[2]);
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 4.0f, buf, 16), 11);  // ten balls and the trigger
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 4.0f, buf, 16, LayerMask::kEverything, QueryTriggerInteraction::Ignore), 10);
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 4.0f, buf, 0), 0);

    // Exact shapes, not bounding boxes: off B8's diagonal, inside its box but outside the ball.
    EXPECT_EQ(physics.OverlapSphere({0.3f, 0.25f, 0.25f}, 0.1f, buf, 16), 0);
    ASSERT_EQ(physics.OverlapSphere({0.3f, 0.2f, 0.2f}, 0.1f, buf, 16), 1);
    EXPECT_EQ(buf[0], made[8]);

    // A long thin box turned 90 degrees about y lies along z and misses the row along x.
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(physics.OverlapBox({2.7f, 0, 1.0f}, {3, 0.05f, 0.05f}, Quaternion::Identity(), buf, 16), 0);
    ASSERT_EQ(physics.OverlapBox({2.7f, 0, 1.0f}, {3, 0.05f, 0.05f}, turn, buf, 16), 1);
    EXPECT_EQ(buf[0], made[0]);  // B0 sits at x = 2.7

    // A layer mask leaves out other layers; a volume moved by code is found where it now is.
    made[1]->gameObject().SetLayer(8);
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 4.0f, buf, 16, 1u << 8), 1);
    EXPECT_EQ(buf[0], made[1]);
    trigger.transform().SetPosition({20, 0, 0});
    EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 0.5f, buf, 16), 2);
}

TEST_F(QueryTest, LayerMatrixDecidesWhatTouches) {
    LayerMask::SetLayerName(8, "Bot");
    LayerMask::SetLayerName(9, "Bot2");
    LayerMask::SetLayerName(10, "Weapon");
    ASSERT_EQ(LayerMask::NameToLayer("Bot2"), 9);
    EXPECT_EQ(LayerMask::GetMask("Bot", "Weapon", "NoSuchLayer"), (1u << 8) | (1u << 10));
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);

    physics.SetLayersTouch(8, 10, false);
    EXPECT_FALSE(physics.LayersTouch(10, 8));
    EXPECT_TRUE(physics.LayersTouch(9, 10));
    Ground(10);
    GameObject& ghost = Ball("Ghost", {-2, 1, 0});
    ghost.SetLayer(8);
    GameObject& solid = Ball("Solid", {2, 1, 0});
    solid.SetLayer(9);
    Listen(ghost);
    Listen(solid);
    Step(50);
    EXPECT_LT(ghost.transform().position().y, -2.0f);  // fell through the ground
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Solid hit Ground"}));

    // Layer changes take effect at once: a trigger on a layer that does not touch the unit sees
    // nothing until it moves to one that does.
    log.clear();
    GameObject& unit = Unit("Unit", {10, 0, 0});
    unit.SetLayer(8);
    GameObject& detector = TriggerBox("Detector", {10, 1, 0}, {1, 1, 1});
    detector.SetLayer(10);
    Listen(detector);
    Step(3);
    EXPECT_TRUE(log.empty());
    detector.SetLayer(9);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Detector trigger Unit"}));
}

TEST_F(QueryTest, RayThroughScreenPointHitsTheGroundWhereExpected) {
    Ground(11);
    GameObject& camObject = world.CreateObject("Cam");
    auto& cam = camObject.AddComponent<Camera>();
    camObject.transform().SetPosition({0, 20, -20});
    camObject.transform().SetRotation(Quaternion::Euler(45, 0, 0));

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(cam.ScreenPointToRay({640, 360}), hit, 500.0f));
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(&hit.collider->gameObject(), world.Find("Ground"));

    // Off-centre: the ray meets y = 0 where the plane equation says.
    Ray ray = cam.ScreenPointToRay({100, 600});
    float t = -ray.origin.y / ray.direction.y;
    ASSERT_TRUE(physics.Raycast(ray, hit, 500.0f, 1u << 11));
    EXPECT_NEAR(hit.distance, t, 1e-2f);
    EXPECT_NEAR(hit.point.x, ray.GetPoint(t).x, 1e-2f);
    EXPECT_NEAR(hit.point.z, ray.GetPoint(t).z, 1e-2f);

    // A unit standing there is hit first; a mask without its layer passes through; too short a
    // ray hits nothing.
    GameObject& unit = Unit("Unit", ray.GetPoint(t));
    unit.SetLayer(8);
    ASSERT_TRUE(physics.Raycast(ray, hit, 500.0f, LayerMask::kEverything));
    EXPECT_EQ(&hit.collider->gameObject(), &unit);
    EXPECT_EQ(hit.rigidbody, unit.GetComponent<Rigidbody>());
    ASSERT_TRUE(physics.Raycast(ray, hit, 500.0f, 1u << 11));
    EXPECT_EQ(&hit.collider->gameObject(), world.Find("Ground"));
    EXPECT_FALSE(physics.Raycast(ray, hit, t * 0.5f));
}

TEST_F(QueryTest, BoundsFollowScaleAndRotation) {
    GameObject& go = world.CreateObject("Shapes");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetLocalScale({2, 2, 2});
    go.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize({1, 2, 3});
    box.SetCenter({0, 0, 1});  // local forward, which the turn points along +x
    auto& cap = go.AddComponent<CapsuleCollider>();
    cap.SetRadius(0.25f);
    cap.SetHeight(2.0f);
    cap.SetDirection(0);  // local x, world -z after the turn

    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-5f);  // local z size 3, scaled by 2, halved
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    Bounds c = cap.bounds();
    EXPECT_NEAR(c.extents.z, 2.0f, 1e-5f);  // half height 1 scaled by 2
    EXPECT_NEAR(c.extents.x, 0.5f, 1e-5f);
    Vector3 p = box.ClosestPointOnBounds({10, 2, 3});
    EXPECT_NEAR(p.x, 6.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}
