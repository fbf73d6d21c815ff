// Anchored elements on a canvas that fits the 1280 x 720 reference: each of the nine points and
// the stretches land where a player sees them at every screen shape, and a resize re-places them,
// inside scroll content too.
#include <gtest/gtest.h>

#include <vector>

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"

namespace rf {
namespace {

RectTransform& Anchored(World& world, Transform& parent, Vector2 min, Vector2 max, Vector2 pivot, Vector2 pos, Vector2 size,
                        float margins[4] = nullptr) {
    RectTransform& r = world.CreateObject("e", &parent).AddComponent<RectTransform>();
    UiAnchors a;
    a.min = min;
    a.max = max;
    a.position = pos;
    a.size = size;
    if (margins)
        for (int i = 0; i < 4; ++i) a.margins[i] = margins[i];
    r.SetPivot(pivot);
    r.SetAnchors(a);
    return r;
}

Canvas& FitCanvas(World& world) {
    Canvas& c = world.CreateObject("Canvas").AddComponent<Canvas>();
    c.SetReferenceResolution({1280, 720});
    c.SetScaleMode(CanvasScaleMode::ScaleToFit);
    return c;
}

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.xMin, want.xMin, 1e-3f);
    EXPECT_NEAR(got.yMin, want.yMin, 1e-3f);
    EXPECT_NEAR(got.xMax, want.xMax, 1e-3f);
    EXPECT_NEAR(got.yMax, want.yMax, 1e-3f);
}

TEST(UiAnchors, PointsAndStretchesAtTheFourScreenSizes) {
    struct Size {
        Vector2 screen;
        float scale;  // min(w / 1280, h / 720)
    };
    const std::vector<Size> sizes = {{{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}, {{2340, 1080}, 1.5f}, {{1080, 2340}, 0.84375f}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.screen.x);
        World world;
        world.system<UiSystem>().SetScreenSize(s.screen);
        Canvas& canvas = FitCanvas(world);
        ASSERT_NEAR(canvas.scaleFactor(), s.scale, 1e-6f);
        const float w = s.screen.x / s.scale, h = s.screen.y / s.scale;  // the canvas in units
        Transform& root = canvas.transform();

        // Top left, pivot at its top left, 20 in from both edges.
        RectTransform& topLeft = Anchored(world, root, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50});
        ExpectRect(topLeft.CanvasRect(), {20, h - 70, 120, h - 20});
        // Bottom right, pivot centred.
        RectTransform& bottomRight = Anchored(world, root, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40}, {80, 60});
        ExpectRect(bottomRight.CanvasRect(), {w - 100, 10, w - 20, 70});
        // The centre.
        RectTransform& centre = Anchored(world, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        ExpectRect(centre.CanvasRect(), {w / 2 - 100, h / 2 - 50, w / 2 + 100, h / 2 + 50});
        // A bar across the top: stretched in x with margins, its own height in y.
        float bar[4] = {10, 0, 30, 5};
        RectTransform& top = Anchored(world, root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, bar);
        ExpectRect(top.CanvasRect(), {10, h - 80, w - 30, h});
        // Filling the parent minus margins on all sides; a child of it anchored at its right.
        float inset[4] = {40, 30, 20, 10};
        RectTransform& fill = Anchored(world, root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, inset);
        ExpectRect(fill.CanvasRect(), {40, 30, w - 20, h - 10});
        RectTransform& inner = Anchored(world, fill.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {50, 50});
        ExpectRect(inner.CanvasRect(), {w - 70, (h + 20) / 2 - 25, w - 20, (h + 20) / 2 + 25});
        // Everything above stays on the screen at every size.
        for (const RectTransform* r : {&topLeft, &bottomRight, &centre, &top, &fill, &inner}) {
            EXPECT_GE(r->ScreenRect().xMin, -1e-3f);
            EXPECT_LE(r->ScreenRect().xMax, s.screen.x + 1e-3f);
        }
    }
}

TEST(UiAnchors, AResizeReplacesAnchoredElementsAndSquaresThem) {
    World world;
    UiSystem& ui = world.system<UiSystem>();
    ui.SetScreenSize({1280, 720});
    Canvas& canvas = FitCanvas(world);
    float column[4] = {99, 100, 99, 100};  // x does not stretch: its margins do not count
    RectTransform& side = Anchored(world, canvas.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {240, 0}, column);
    ScrollView& view = side.gameObject().AddComponent<ScrollView>();
    RectTransform& content = Anchored(world, side.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
    view.content = &content;
    RectTransform& cell = Anchored(world, content.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 60});
    float picture[4] = {0, 200, 0, 200};
    RectTransform& square = Anchored(world, canvas.transform(), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {500, 0}, picture);
    square.SetSquare(true);

    ExpectRect(side.CanvasRect(), {20, 100, 260, 620});
    ExpectRect(cell.CanvasRect(), {40, 550, 240, 610});
    ExpectRect(square.CanvasRect(), {640 - 160, 200, 640 + 160, 520});  // 500 x 320, squared to 320

    ui.SetScreenSize({1080, 2340});  // portrait: 1280 x 2773.3 units
    const float h = 2340.0f / 0.84375f;
    ExpectRect(side.CanvasRect(), {20, 100, 260, h - 100});
    ExpectRect(cell.CanvasRect(), {40, h - 170, 240, h - 110});
    const float side2 = 500.0f;  // now 500 x (h - 400): the width is the smaller side
    ExpectRect(square.CanvasRect(), {640 - side2 / 2, h / 2 - side2 / 2, 640 + side2 / 2, h / 2 + side2 / 2});

    // Scrolled content keeps its scroll offset's parent placement: the cell moves with it.
    view.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(cell.CanvasRect().yMax - content.CanvasRect().yMax, -10.0f, 1e-3f);
}

// Copies of a template cell placed by code, and a content height set by code, keep their places
// when the screen turns; a panel slid away by moving its transform comes back to its anchor.
TEST(UiAnchors, PlacesGivenByCodeHoldAcrossAResize) {
    World world;
    UiSystem& ui = world.system<UiSystem>();
    ui.SetScreenSize({1280, 720});
    Canvas& canvas = FitCanvas(world);
    float column[4] = {0, 100, 0, 100};
    RectTransform& view = Anchored(world, canvas.transform(), {1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {240, 0}, column);
    RectTransform& content = Anchored(world, view.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    RectTransform& cell = Anchored(world, content.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 60});
    std::vector<RectTransform*> copies;
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = world.Instantiate(cell.gameObject(), &content.transform());
        RectTransform* r = copy.GetComponent<RectTransform>();
        r->SetLocalPosition(cell.localPosition() - Vector2{0, 70.0f * static_cast<float>(i + 1)});
        copies.push_back(r);
    }
    content.SetSize({content.width(), 300});
    RectTransform& panel = Anchored(world, canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 80});
    panel.transform().SetPosition(panel.transform().position() + Vector3{0, 500, 0});  // a tween slides it out

    ui.SetScreenSize({2340, 1080});  // 1560 x 720 units: the column moves right
    for (int i = 0; i < 3; ++i) ExpectRect(copies[i]->CanvasRect(), {1560 - 240, 610 - 70.0f * (i + 1) - 60, 1560 - 40, 610 - 70.0f * (i + 1)});
    EXPECT_NEAR(content.height(), 300.0f, 1e-4f);
    ExpectRect(panel.CanvasRect(), {780 - 200, 640, 780 + 200, 720});
}

}  // namespace
}  // namespace rf
