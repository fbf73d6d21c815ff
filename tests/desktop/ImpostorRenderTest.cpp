// A distant unit drawn as an impostor shows what its shapes show: its side's colour where its body
// is, and its gold arm on the side of the picture where the shapes put it, however it is turned.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopScene.h"
#include "platform/desktop/render/Renderer.h"

namespace rf {
namespace {

constexpr int kW = 640, kH = 360;

struct Blob {
    int count = 0;
    double x = 0, y = 0;  // centroid in pixels
};

// The pixels of the blue side's colour (not the sky's paler blue), or of gold.
Blob Find(const std::vector<uint8_t>& px, bool gold) {
    Blob b;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
            const bool hit = gold ? p[0] > 120 && p[1] > 90 && p[2] < p[0] / 2 && p[0] > p[1]
                                  : p[2] > 120 && p[2] > p[0] + 90 && p[2] > p[1] + 60;
            if (!hit) continue;
            ++b.count;
            b.x += x;
            b.y += y;
        }
    if (b.count) {
        b.x /= b.count;
        b.y /= b.count;
    }
    return b;
}

TEST(ImpostorRenderTest, AnImpostorShowsItsUnitsColoursWhereItsShapesWouldBe) {
    std::string why;
    ASSERT_NE(test::Pictures(&why), nullptr) << "no OpenGL 3.3 context off-screen: " << why;
    PictureRenderer& pictures = *test::Pictures();
    World world;
    GameObject& unit = test::AddUnit(world, {0, 0, 25}, true);
    test::AddShape(unit, ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {0.8f, 1.3f, 0}, MaterialSlot::Gold);
    Camera& cam = test::AddCamera(world, {0, 4, 0}, {0, 1, 25}, kW, kH);
    // Turns the pictures are taken at (every 45 degrees), so both pictures see the same faces.
    for (float yaw : {0.0f, 45.0f, 180.0f, 270.0f}) {
        unit.transform().SetEulerAngles({0, yaw, 0});
        Blob body[2], arm[2];
        for (int impostors = 0; impostors < 2; ++impostors) {
            pictures.renderer().settings = RenderSettings{};
            pictures.renderer().settings.animatedUnits = 0;
            if (!impostors) pictures.renderer().settings.impostorUnitPixels = 0.0f;
            std::vector<uint8_t> px;
            ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
            EXPECT_EQ(pictures.renderer().stats().impostors, impostors);
            body[impostors] = Find(px, false);
            arm[impostors] = Find(px, true);
        }
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        // Some 12 pixels to the metre: the body covers about 150 pixels, the arm a few dozen.
        ASSERT_GT(body[0].count, 80);
        EXPECT_NEAR(body[1].count, body[0].count, body[0].count * 0.35);
        EXPECT_NEAR(body[1].x, body[0].x, 1.5);
        EXPECT_NEAR(body[1].y, body[0].y, 1.5);
        if (arm[0].count < 6) {  // seen from the side, the arm hides behind the body
            EXPECT_LT(arm[1].count, 12);
            continue;
        }
        // The picture's filtering spreads a small shape by a pixel or so.
        EXPECT_GT(arm[1].count, arm[0].count / 2);
        EXPECT_LT(arm[1].count, arm[0].count * 2);
        EXPECT_NEAR(arm[1].x, arm[0].x, 2.0);
        EXPECT_NEAR(arm[1].y, arm[0].y, 2.0);
    }
    pictures.renderer().settings = RenderSettings{};
}

}  // namespace
}  // namespace rf
