// Pictures drawn through OpenGL on SDL's offscreen driver, checked by regions with a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/DesktopScene.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rf {
namespace {

using test::Mean;
using test::Rgb;

// The picture is 16:9, and its centre, column 160 and row 90, is the origin that the interface
// test counts its patches from.
constexpr int kW = 320, kH = 180;

// Fails (never skips) the test on a machine where no off-screen GL 3.3 context can be made.
#define REQUIRE_GL()                                                                             \
    do {                                                                                         \
        std::string why;                                                                         \
        ASSERT_NE(test::Pictures(&why), nullptr) << "no OpenGL 3.3 context off-screen: " << why; \
    } while (0)

// Mean colour of a square patch around where a world point appears.
Rgb AtWorld(const std::vector<uint8_t>& px, const Camera& cam, Vector3 p, int half = 3) {
    // Screen points count y up from the bottom while picture rows run from the top, hence the
    // flip. The default half of 3 averages a 7 x 7 patch. The camera's own width serves as the row
    // length, so this holds only for a picture drawn at the camera's size; the wide picture test
    // works out its column by itself.
    Vector3 s = cam.WorldToScreenPoint(p);
    int x = static_cast<int>(s.x), y = cam.pixelHeight - static_cast<int>(s.y);
    return Mean(px, cam.pixelWidth, x - half, y - half, x + half + 1, y + half + 1);
}

// The weights add up to 1, so a grey of value v has luma v.
double Luma(const Rgb& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

TEST(OffscreenRenderTest, BlueUnitsLeftRedUnitsRightAndTheWorldIsUntouched) {
    REQUIRE_GL();
    PictureRenderer& pictures = *test::Pictures();
    // Every test here assigns the settings before drawing instead of relying on what the renderer
    // already holds.
    pictures.renderer().settings = RenderSettings{};
    World world;
    std::vector<GameObject*> units;
    for (float z : {-1.5f, 0.0f, 1.5f}) {
        units.push_back(&test::AddUnit(world, {-3, 0, z}, true));
        units.push_back(&test::AddUnit(world, {3, 0, z}, false));
    }
    Camera& cam = test::AddCamera(world, {0, 3, -10}, {0, 1, 0}, kW, kH);
    // Taken after the whole scene is set up and before the first drawing, so a version that
    // differs at the end can only come from Render.
    std::vector<uint64_t> versions;
    for (GameObject* u : units) versions.push_back(u->transform().GetChild(0)->version());

    std::vector<uint8_t> px;
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
    ASSERT_EQ(px.size(), static_cast<size_t>(kW * kH * 4));

    const RenderStats& st = pictures.renderer().stats();
    EXPECT_EQ(st.shapes, 6);
    EXPECT_EQ(st.culled, 0);

    // The row at z = -1.5 is the nearest to the camera, so no other unit stands in front of it.
    // The checks ask for a lead of one channel over another rather than exact values, which leaves
    // room for shading.
    Rgb left = AtWorld(px, cam, {-3, 1, -1.5f}), right = AtWorld(px, cam, {3, 1, -1.5f});
    EXPECT_GT(left.b, left.r + 40) << left.r << " " << left.g << " " << left.b;
    EXPECT_GT(left.b, left.g + 20);
    EXPECT_GT(right.r, right.b + 40) << right.r << " " << right.g << " " << right.b;
    EXPECT_GT(right.r, right.g + 40);
    // Between the armies: ground, neither side's colour.
    Rgb middle = AtWorld(px, cam, {0, 0, -1.5f});
    EXPECT_GT(middle.g, middle.r);
    EXPECT_GT(middle.g, middle.b);
    // The top rows are sky (the clear colour).
    const Color& sky = pictures.renderer().settings.skyColor;
    Rgb top = Mean(px, kW, 0, 0, kW, 6);
    EXPECT_NEAR(top.r, sky.r * 255, 3);
    EXPECT_NEAR(top.g, sky.g * 255, 3);
    EXPECT_NEAR(top.b, sky.b * 255, 3);

    // Drawing read the scene only.
    for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->transform().GetChild(0)->version(), versions[i]);
    EXPECT_EQ(cam.pixelWidth, kW);
    // The same scene drawn twice gives the same picture.
    std::vector<uint8_t> again;
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, again));
    EXPECT_EQ(px, again);
}

TEST(OffscreenRenderTest, APillarCastsItsShadowAwayFromTheLight) {
    REQUIRE_GL();
    PictureRenderer& pictures = *test::Pictures();
    World world;
    GameObject& pillar = world.CreateObject("Pillar");
    // A box 4 high centred at y = 2 stands on the ground with its top at 4. Seen from x = 3, the
    // way back to the light meets the face at x = 0.5 at height 2.5, below the top, so that point
    // is shadowed.
    test::AddShape(pillar, ShapeKind::Box, {1, 4, 1}, {0, 2, 0}, MaterialSlot::Stone);
    Camera& cam = test::AddCamera(world, {0, 14, -9}, {0, 0, 1}, kW, kH);
    // Light travelling along +x and down at 45 degrees: the shadow lies on x in [0.5, 4.5].
    const Vector3 shadowed{3, 0, 0}, lit{-3, 0, 0};
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows);
        RenderSettings s;
        s.lightDirection = {1, -1, 0};
        // Checker and fog would tint the two ground points differently; with both at zero, only
        // the shadow can separate them.
        s.groundChecker = 0.0f;
        s.fogDensity = 0.0f;
        s.shadows = shadows;
        pictures.renderer().settings = s;
        std::vector<uint8_t> px;
        ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
        // A ratio of two patches from one picture does not depend on how bright the ground is
        // overall. The run without shadows is the control: it must come out near 1, which shows
        // that the darkening in the other run is the shadow's.
        double ratio = Luma(AtWorld(px, cam, shadowed)) / Luma(AtWorld(px, cam, lit));
        if (shadows) EXPECT_LT(ratio, 0.7);
        else EXPECT_NEAR(ratio, 1.0, 0.03);
    }
}

TEST(OffscreenRenderTest, SkyAndFogColoursAreSettable) {
    REQUIRE_GL();
    PictureRenderer& pictures = *test::Pictures();
    World world;
    Camera& cam = test::AddCamera(world, {0, 2, -10}, {0, 0, 0}, kW, kH);
    struct Case {
        float density;
        bool fogged;
    };
    for (Case c : {Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.density);
        RenderSettings s;
        // Magenta has no green and yellow has no blue, so a single channel tells sky from fog in
        // either patch.
        s.skyColor = {1, 0, 1};
        s.fogColor = {1, 1, 0};
        s.fogDensity = c.density;
        pictures.renderer().settings = s;
        std::vector<uint8_t> px;
        ASSERT_TRUE(pictures.Render(world, cam, kW, kH, px));
        Rgb top = Mean(px, kW, 0, 0, kW, 10), ground = Mean(px, kW, 0, kH - 20, kW, kH);
        // The sky must stay pure magenta in both cases, so even dense fog may not tint it.
        EXPECT_GT(top.r, 250);
        EXPECT_LT(top.g, 5);
        EXPECT_GT(top.b, 250);
        if (c.fogged) {
            EXPECT_GT(ground.r, 245);
            EXPECT_GT(ground.g, 245);
            EXPECT_LT(ground.b, 10);
        } else {
            // Without fog the ground shows its own green, as between the armies in the first test.
            EXPECT_GT(ground.g, ground.r + 20);
            EXPECT_GT(ground.g, ground.b + 20);
        }
    }
}

TEST(OffscreenRenderTest, APictureWiderThanTheCameraShowsWhatLiesBeyondTheCamerasOwnEdges) {
    REQUIRE_GL();
    PictureRenderer& pictures = *test::Pictures();
    RenderSettings s;
    // With the ground and shadows off, the unit's box is the only thing left to draw against the
    // sky.
    s.drawGround = false;
    s.shadows = false;
    pictures.renderer().settings = s;
    World world;
    GameObject& unit = test::AddUnit(world, {14, -1, 10}, true);
    Camera& cam = test::AddCamera(world, {0, 0, 0}, {0, 0, 1}, kW, kH);
    // Outside the camera's 16:9 view, inside a 32:9 picture's.
    ASSERT_FALSE(cam.IsVisible(unit.transform().GetChild(0)->gameObject().GetComponent<ShapeRenderer>()->worldBounds()));
    std::vector<uint8_t> px;
    const int wide = 2 * kW;
    ASSERT_TRUE(pictures.Render(world, cam, wide, kH, px));
    // Nothing culled means that culling goes by the shape of the picture and not by the camera's
    // own view.
    EXPECT_EQ(pictures.renderer().stats().culled, 0);
    // The box spans x 13.5..14.5 at depth 10; in the wide picture x/z = 1.4 of a half width of
    // tan(30 deg) x 32/9 = 2.05, i.e. at 84% of the width.
    const int x = static_cast<int>(wide * (0.5 + 0.5 * 1.4 / (std::tan(30.0 * 3.14159265 / 180.0) * 32.0 / 9.0)));
    Rgb box = Mean(px, wide, x - 2, kH / 2 - 2, x + 3, kH / 2 + 3);
    EXPECT_GT(box.b, box.r + 40) << box.r << " " << box.g << " " << box.b;
}

// T must itself offer SetLocalPosition and SetSize, as Image, Text and RectTransform do. The
// position is relative to the parent: an image at {0, 0} inside the clipping window sits on the
// window's centre.
template <class T>
T& AddElement(World& world, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject& go = world.CreateObject("Element", &parent);
    T& e = go.AddComponent<T>();
    e.SetLocalPosition(pos);
    e.SetSize(size);
    return e;
}

TEST(OffscreenRenderTest, InterfaceDrawsWithOpacityClippingFillsAndCjkText) {
    REQUIRE_GL();
    PictureRenderer& pictures = *test::Pictures();
    RenderSettings s;
    s.shadows = false;
    pictures.renderer().settings = s;
    World world;
    Camera& cam = test::AddCamera(world, {0, 3, -10}, {0, 1, 0}, kW, kH);
    // The interface screen has the size of the picture, so one interface unit is one pixel and the
    // patch positions below can be read straight off the layout.
    world.system<UiSystem>().SetScreenSize({kW, kH});
    GameObject& canvasGo = world.CreateObject("Canvas");
    canvasGo.AddComponent<Canvas>();
    Transform& root = canvasGo.transform();
    // Screen centre (160, 90); local positions are relative to it, y up.
    Image& half = AddElement<Image>(world, root, {-110, 40}, {60, 60});  // red at half opacity
    half.color = {1, 0, 0, 1};
    half.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& window = AddElement<RectTransform>(world, root, {0, 40}, {40, 40});
    window.SetClipsChildren(true);
    Image& wide = AddElement<Image>(world, window.transform(), {0, 0}, {120, 20});  // clipped to the window
    wide.color = {0, 1, 0, 1};
    Image& filled = AddElement<Image>(world, root, {110, 40}, {60, 60});  // left half only
    filled.color = {0, 0, 1, 1};
    filled.type = ImageType::Filled;
    filled.fillMethod = FillMethod::Horizontal;
    filled.SetFillAmount(0.5f);
    Text& text = AddElement<Text>(world, root, {0, -50}, {200, 40});
    text.text = "开始战斗";
    text.fontSize = 24;
    text.alignment = TextAlignment::MiddleCenter;
    Image& hidden = AddElement<Image>(world, root, {-110, -50}, {40, 40});
    hidden.gameObject().SetActive(false);
    world.StepFrame();

    std::vector<uint8_t> scene, ui;
    // The same scene without and then with the interface; the first picture is the background that
    // the blended, clipped and empty places are compared with.
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, scene, false));
    ASSERT_TRUE(pictures.Render(world, cam, kW, kH, ui, true));
    // Rows from the top: a centre at local (x, y) is at column 160 + x, row 90 - y.
    auto patch = [](const std::vector<uint8_t>& px, int cx, int cy) { return Mean(px, kW, cx - 3, cy - 3, cx + 4, cy + 4); };
    auto expectNear = [](const Rgb& a, double r, double g, double b, const char* what) {
        EXPECT_NEAR(a.r, r, 4) << what;
        EXPECT_NEAR(a.g, g, 4) << what;
        EXPECT_NEAR(a.b, b, 4) << what;
    };
    Rgb under = patch(scene, 50, 50);
    // Half opacity mixes equal parts: red becomes 127.5 plus half of what was there, green and
    // blue drop to half.
    expectNear(patch(ui, 50, 50), 0.5 * 255 + 0.5 * under.r, 0.5 * under.g, 0.5 * under.b, "half-opaque red");
    expectNear(patch(ui, 160, 50), 0, 255, 0, "inside the clipping window");
    // The window covers columns 140 to 180, while the image inside would reach from 100 to 220.
    // Column 195 is therefore painted unless clipping works.
    Rgb outside = patch(scene, 195, 50);
    expectNear(patch(ui, 195, 50), outside.r, outside.g, outside.b, "clipped off");
    // The image spans columns 240 to 300 and a fill of 0.5 stops at 270, so 260 is blue and 290
    // still shows the scene.
    expectNear(patch(ui, 260, 50), 0, 0, 255, "filled part");
    Rgb unfilled = patch(scene, 290, 50);
    expectNear(patch(ui, 290, 50), unfilled.r, unfilled.g, unfilled.b, "unfilled part");
    Rgb behindHidden = patch(scene, 50, 140);
    expectNear(patch(ui, 50, 140), behindHidden.r, behindHidden.g, behindHidden.b, "inactive image");

    // The text box covers columns 60 to 260 and rows 120 to 160; the scan leaves out 5 rows at the
    // top and bottom. Counting changed pixels shows that something was drawn without depending on
    // exact glyph shapes.
    int changed = 0;
    for (int y = 125; y < 155; ++y)
        for (int x = 60; x < 260; ++x) {
            size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
            changed += (ui[i] != scene[i] || ui[i + 1] != scene[i + 1] || ui[i + 2] != scene[i + 2]) ? 1 : 0;
        }
    EXPECT_GT(changed, 150) << "the text left no mark";
    // A character from the drawn text has a glyph, and one that no text here uses has none.
    EXPECT_TRUE(pictures.ui().HasGlyph(U'战'));
    EXPECT_FALSE(pictures.ui().HasGlyph(U'龍'));
}

}  // namespace
}  // namespace rf
