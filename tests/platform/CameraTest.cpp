#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/World.h"

using namespace rf;

TEST(HeadlessCamera, RayThroughScreenCentreAndFrustumTest) {
    World world;
    GameObject& go = world.CreateObject("Cam");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<Camera>();
    cam.pixelWidth = 800;
    cam.pixelHeight = 600;
    go.transform().SetPosition({0, 10, -10});
    go.transform().SetRotation(Quaternion::Euler(45, 0, 0));  // looking down at 45 degrees
    ASSERT_EQ(Camera::main(world), &cam);

    Ray r = cam.ScreenPointToRay({400, 300});
    // The centre ray meets the ground y = 0 at the origin.
    float t = -r.origin.y / r.direction.y;
    Vector3 hit = r.GetPoint(t);
    EXPECT_NEAR(hit.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
    // A point above the centre hits the ground further away.
    Ray up = cam.ScreenPointToRay({400, 500});
    EXPECT_GT(up.GetPoint(-up.origin.y / up.direction.y).z, 1.0f);

    Vector3 s = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 400.0f, 1e-2f);
    EXPECT_NEAR(s.y, 300.0f, 1e-2f);

    EXPECT_TRUE(cam.IsVisible({{0, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(cam.IsVisible({{0, 0, -30}, {0.5f, 0.5f, 0.5f}}));   // behind
    EXPECT_FALSE(cam.IsVisible({{200, 0, 0}, {0.5f, 0.5f, 0.5f}}));   // far to the side
    EXPECT_TRUE(cam.IsVisible({{30, 0, 0}, {25.0f, 0.5f, 0.5f}}));    // a wide box reaching in
    go.SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}
