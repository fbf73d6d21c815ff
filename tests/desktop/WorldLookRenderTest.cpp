// The renderer draws the world's look as the game wrote it: the sky's gradient and sun, the fog at
// the horizon, the ground, the troop materials and painted scenery; a world without one keeps the
// renderer's own settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "desktop/DesktopScene.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/render/WorldLook.h"
#include "screens/MainScene.h"
#include "tools/sim/SimSession.h"

namespace rf {
namespace {

using test::Mean;
using test::Rgb;

constexpr int kW = 320, kH = 180;

// Colours run from 0 to 1 and picture means from 0 to 255, so the wanted colour is scaled up; the
// tolerance is in those 0 to 255 steps and applies to each channel separately.
void ExpectNear(const Rgb& got, Color want, double tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << what;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << what;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << what;
}

TEST(WorldLookRenderTest, SkyFogGroundAndMaterialsComeFromTheLookRecord) {
    std::string why;
    ASSERT_NE(test::Pictures(&why), nullptr) << "no OpenGL 3.3 context off-screen: " << why;
    PictureRenderer& pictures = *test::Pictures();
    // Both tests in this file start from default settings, so nothing set on the renderer earlier
    // can shift the colours measured here.
    pictures.renderer().settings = RenderSettings{};
    // Without shadows, the ground and shape samples depend only on the look and the lighting.
    pictures.renderer().settings.shadows = false;
    World world;
    // A metal box and a glowing painted cone side by side, seen level with the horizon.
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({-1.5f, 1, 0});
    test::AddShape(crate, ShapeKind::Box, {2, 2, 2}, {}, MaterialSlot::Metal);
    GameObject& lava = world.CreateObject("Lava");
    lava.transform().SetPosition({1.5f, 1, 0});
    ShapeRenderer& cone = test::AddShape(lava, ShapeKind::Cone, {2, 2, 2}, {}, MaterialSlot::PaintGlow);
    cone.paint = Color(1.0f, 0.4f, 0.0f);
    // Camera and target share the height 1, so the view is level and the horizon falls on the
    // middle row, kH / 2 = 90. The samples below rely on that.
    Camera& cam = test::AddCamera(world, {0, 1, -8}, {0, 1, 0}, kW, kH);

    WorldLook& look = world.system<WorldLook>();
    // The renderer takes the record into account only while this flag is set; the end of the test
    // clears it and leaves the other values as they are.
    look.written = true;
    look.sky.zenith = Color(0.05f, 0.1f, 0.6f);
    look.sky.horizon = Color(0.9f, 0.5f, 0.2f);
    look.sky.sunDirection = {0, 1, 0};  // straight up: out of the picture
    look.sky.glow = 0.0f;
    look.fog = {{200, 200, 40, 255}, 0.01f};
    look.ground = {Color(0.1f, 0.5f, 0.1f), 0.0f};
    look.materials[static_cast<size_t>(MaterialSlot::Metal)] = Color(0.0f, 1.0f, 0.0f);

    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
    // The first sample is the top four rows over the full width. The second takes rows 88 to 92 at
    // the left edge, away from the two shapes near the middle.
    const Rgb top = Mean(px, kW, 0, 0, kW, 4), horizon = Mean(px, kW, 0, kH / 2 - 2, 30, kH / 2 + 2);
    EXPECT_GT(top.b, top.r + 15) << "towards the zenith colour at the top";
    // Rows 60 to 66 lie above the horizon band, so this sees sky partway down the gradient. Red
    // tells the two ends apart: 0.05 at the zenith against 0.9 at the horizon.
    EXPECT_GT(Mean(px, kW, 0, kH / 2 - 30, 30, kH / 2 - 24).r, top.r + 40) << "the gradient turns towards the horizon colour";
    ExpectNear(horizon, look.FogColor(), 14, "the fog colour at the horizon");
    const Rgb ground = Mean(px, kW, 0, kH - 6, kW, kH);
    EXPECT_GT(ground.g, ground.r + 40);
    // The crate's point is on its near face: centre z 0 less half the depth of 2 gives -1. The
    // cone's point is taken a little below its middle, where the cone is wider.
    const Vector3 crateAt = cam.WorldToScreenPoint({-1.5f, 1, -1}), coneAt = cam.WorldToScreenPoint({1.5f, 0.7f, -0.5f});
    // Averages a small patch two pixels each way around the projected point. Subtracting from kH
    // turns the upward screen y into a row counted from the top.
    const Rgb metal = Mean(px, kW, static_cast<int>(crateAt.x) - 2, kH - static_cast<int>(crateAt.y) - 2, static_cast<int>(crateAt.x) + 2,
                           kH - static_cast<int>(crateAt.y) + 2);
    EXPECT_GT(metal.g, metal.r + 60) << "metal takes the record's look";
    EXPECT_GT(metal.g, metal.b + 60);
    const Rgb glow = Mean(px, kW, static_cast<int>(coneAt.x) - 2, kH - static_cast<int>(coneAt.y) - 2, static_cast<int>(coneAt.x) + 2,
                          kH - static_cast<int>(coneAt.y) + 2);
    // The paint scales to 255, 102, 0, and each channel may be off by 25. Matching the plain paint
    // colour this closely means lighting has not noticeably darkened the cone.
    ExpectNear(glow, Color(1.0f, 0.4f, 0.0f), 25, "the painted cone glows in its own colour");

    // Nothing written: the renderer's own clear colour and palette.
    look.written = false;
    // Same world and camera as before, so the change in the sky comes from the cleared flag alone.
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
    ExpectNear(Mean(px, kW, 0, 0, kW, 4), pictures.renderer().settings.skyColor, 3, "the renderer's sky");
}

// The main menu's backdrop, as the main world shows it at start. RAGFIELD_KEEP_PICTURES=DIR keeps
// the picture as DIR/menu-backdrop.png.
TEST(WorldLookRenderTest, TheMenuBackdropShowsItsSkyAndGround) {
    std::string why;
    ASSERT_NE(test::Pictures(&why), nullptr) << "no OpenGL 3.3 context off-screen: " << why;
    DataErrors errors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    ASSERT_TRUE(content) << errors.Text();
    MainSceneSettings scene;
    scene.environments.loadAll = true;
    sim::SimSession session(*content, 1, false, nullptr, scene);
    ASSERT_TRUE(session.ok()) << session.error();
    // Steps at most 60 frames and stops early once six environments are loaded.
    for (int i = 0; i < 60 && session.levelManager().loadedEnvironments < 6; ++i) session.StepFrame();
    ASSERT_EQ(session.world().system<WorldLook>().design, "None");
    PictureRenderer& pictures = *test::Pictures();
    pictures.renderer().settings = RenderSettings{};
    Camera& cam = *Camera::main(session.world());
    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures.Render(session.world(), cam, 640, 360, px));
    const EnvironmentDesign& menu = *content->environments.Find(LevelDesign::None);
    // The top four rows stand for the sky and the last twenty, 340 to 360, for the ground.
    const Rgb top = Mean(px, 640, 0, 0, 640, 4), bottom = Mean(px, 640, 0, 340, 640, 360);
    EXPECT_GT(top.b, top.r + 30);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_GT(bottom.g, bottom.b);
    // Compares the ratio of green to red instead of the colours themselves, so brightness cancels
    // out: 80 over 40 and 40 over 20 both give 2. The lower bound of 1 keeps a black red channel
    // from dividing by zero.
    EXPECT_NEAR(bottom.g / std::max(bottom.r, 1.0), menu.ground.color.g / menu.ground.color.r, 0.35);
    // The kept picture is a separate render at 1280 x 720; the checks above use the 640 x 360 one.
    // Nothing is written when the variable is unset.
    if (const char* dir = std::getenv("RAGFIELD_KEEP_PICTURES")) {
        EXPECT_TRUE(pictures.RenderToPng(session.world(), cam, 1280, 720, std::string(dir) + "/menu-backdrop.png"));
    }
}

}  // namespace
}  // namespace rf
