/*
 * Checks how a canvas derives its scale from the screen, how element rectangles follow from that
 * scale, which element a point hits, and how pointer calls turn into events, clicks and scrolling.
 * Each test builds its own World, so no screen size, press or hover carries over to the next.
 * Elements come from AddElement, and the positions and sizes handed to it produce the numbers
 * expected later. Rectangles count from the bottom left with y growing upward. The pointer tests
 * drive UiInput by pointer id, then read return values, listener logs and the pressed or hovered
 * object UiSystem holds for that id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTouchInput.h"

namespace rf {
namespace {

// The position runs from the parent's middle to the element's pivot, which starts centred. On an
// 800 x 600 canvas, {100, 50} with size {200, 100} centres the element at (500, 350) and spans x
// 400..600, y 300..400.
template <class T>
T& AddElement(World& world, const char* name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject& go = world.CreateObject(name, &parent);
    T& e = go.AddComponent<T>();
    e.SetLocalPosition(pos);
    e.SetSize(size);
    return e;
}

// A null hit becomes "none", so a miss compares as plain text and a failure prints the name of
// what was hit instead.
std::string NameAt(World& world, Vector2 screen) {
    UiElement* hit = UiInput::HitTest(world, screen);
    return hit ? hit->gameObject().name() : "none";
}

TEST(UiCanvasTest, ScaleFactorPlacesTheRootCanvasOverTheScreen) {
    struct Case {
        CanvasScaleMode mode;
        Vector2 reference, screen;
        float match, factor;
    };
    // With ScaleWithScreenSize the factor is (w / refW)^(1 - match) * (h / refH)^match. For 1600 x
    // 900 over 800 x 600 the ratios are 2 and 1.5, so match 0 gives 2 and match 1 gives 1.5. The
    // last row has ratios 2 and 1, and match 0.5 gives sqrt(2 * 1), not the average 1.5.
    const std::vector<Case> cases = {
        {CanvasScaleMode::ConstantPixelSize, {800, 600}, {1280, 720}, 0.0f, 1.5f},
        {CanvasScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 1200}, 0.0f, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 900}, 0.0f, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 900}, 1.0f, 1.5f},
        {CanvasScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 600}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        World world;
        world.system<UiSystem>().SetScreenSize(c.screen);
        Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
        // Set in each case, but it counts just for ConstantPixelSize: the rows expecting 2 show
        // that the screen-size mode ignores it.
        canvas.SetScaleFactor(1.5f);
        canvas.SetReferenceResolution(c.reference);
        canvas.SetMatchWidthOrHeight(c.match);
        canvas.SetScaleMode(c.mode);

        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
        EXPECT_NEAR(canvas.transform().localScale().x, c.factor, 1e-5f);
        // The canvas covers the whole screen in its own units, so its size need not equal the
        // reference: 1600 x 900 at factor 2 is 800 x 450 units, although the reference height is
        // 600.
        EXPECT_NEAR(canvas.width(), c.screen.x / c.factor, 1e-3f);
        EXPECT_NEAR(canvas.height(), c.screen.y / c.factor, 1e-3f);
        Rect screenRect = canvas.ScreenRect();
        EXPECT_NEAR(screenRect.xMin, 0.0f, 1e-3f);
        EXPECT_NEAR(screenRect.yMax, c.screen.y, 1e-3f);
        // The middle of the top edge has different x and y values, so swapped axes or a wrong
        // origin would show up here.
        Vector2 p = canvas.ScreenToCanvas({c.screen.x * 0.5f, c.screen.y});
        EXPECT_NEAR(p.x, c.screen.x * 0.5f / c.factor, 1e-3f);
        EXPECT_NEAR(p.y, c.screen.y / c.factor, 1e-3f);
        Vector2 back = canvas.CanvasToScreen(p);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST(UiCanvasTest, ElementRectanglesInCanvasUnitsAndScreenPixels) {
    World world;
    UiSystem& ui = world.system<UiSystem>();
    ui.SetScreenSize({1600, 1200});
    Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetReferenceResolution({800, 600});
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    Button& button = AddElement<Button>(world, "Play_Btn", canvas.transform(), {100, 50}, {200, 100});
    // The 1 x 1 size is a throwaway: once the image fills its parent its rectangle comes from the
    // button, which the equal rectangles below confirm.
    Image& fill = AddElement<Image>(world, "Fill", button.transform(), {0, 0}, {1, 1});
    fill.SetFillsParent(true);

    EXPECT_EQ(button.CanvasRect(), (Rect{400, 300, 600, 400}));
    EXPECT_EQ(button.ScreenRect(), (Rect{800, 600, 1200, 800}));
    EXPECT_EQ(fill.ScreenRect(), button.ScreenRect());
    // The lower left corner counts as inside and the far edges do not, so two elements that share
    // an edge never both contain a point on it.
    EXPECT_TRUE(button.ContainsScreenPoint({800, 600}));
    EXPECT_FALSE(button.ContainsScreenPoint({1200, 700}));  // the far edge is outside

    button.SetPivot({0, 0});  // the position now names the bottom-left corner
    EXPECT_EQ(button.CanvasRect(), (Rect{500, 350, 700, 450}));
    // The fill keeps its own centred pivot and still covers the button, so filling works from the
    // parent's rectangle and not from the parent's pivot point.
    EXPECT_EQ(fill.CanvasRect(), button.CanvasRect());
    button.transform().SetLocalScale({1, 0, 1});  // collapsed: nothing hits it
    // At scale 2 the button spans x 1000..1400 and y 700..900 in pixels, so this point would be
    // inside if the y scale were not 0.
    EXPECT_FALSE(button.ContainsScreenPoint({1100, 700}));
    button.transform().SetLocalScale({1, 1, 1});

    ui.SetScreenSize({800, 600});  // re-laid out at scale 1
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(button.ScreenRect(), (Rect{500, 350, 700, 450}));
}

// Screen 1280 x 720 at scale 1: canvas centre (640, 360).
struct HitFixture {
    // Members are built in the order they are declared, so the world must come first and parents
    // before their children. That order is also the sibling order, and so the draw order the tests
    // rely on: moving a line here can change which element wins a hit.
    World world;
    Canvas& top = world.CreateObject("Top").AddComponent<Canvas>();
    Canvas& main = world.CreateObject("Main").AddComponent<Canvas>();
    Image& background = AddElement<Image>(world, "Background", main.transform(), {0, 0}, {0, 0});
    Button& play = AddElement<Button>(world, "Play_Btn", main.transform(), {0, 0}, {200, 100});  // x 540..740
    Text& label = AddElement<Text>(world, "Label", play.transform(), {0, 0}, {200, 100});
    Image& icon = AddElement<Image>(world, "Icon", play.transform(), {50, 0}, {50, 50});  // x 665..715
    Image& popup = AddElement<Image>(world, "Popup", main.transform(), {100, 0}, {100, 100});  // x 690..790
    RectTransform& mask = AddElement<RectTransform>(world, "Mask", main.transform(), {-400, 0}, {100, 100});
    // The mask is centred at (240, 360) and spans y 310..410. The row is centred 150 above it and
    // spans y 460..560, so no part of it shows through the mask.
    Image& row = AddElement<Image>(world, "Row", mask.transform(), {0, 150}, {100, 100});  // outside the mask
    Image& toast = AddElement<Image>(world, "Toast", top.transform(), {0, 200}, {300, 50});  // y 535..585

    HitFixture() {
        top.sortingOrder = 5;  // made first, drawn last
        background.SetFillsParent(true);
        // The label covers the whole button and is drawn over it, so it would take the button's
        // hits if it stayed a raycast target.
        label.raycastTarget = false;
        mask.SetClipsChildren(true);
    }
};

// The points are chosen where elements overlap. At x 700 the button, its icon and the popup all
// lie under the pointer, while x 670 is still left of the popup and x 600 is left of both popup
// and icon.
TEST(UiHitTest, PicksTheTopmostElementByDrawOrder) {
    HitFixture f;
    EXPECT_EQ(NameAt(f.world, {600, 360}), "Play_Btn");  // through the label
    EXPECT_EQ(NameAt(f.world, {670, 360}), "Icon");      // a child over its parent
    EXPECT_EQ(NameAt(f.world, {700, 360}), "Popup");     // a later sibling over the button's children
    EXPECT_EQ(NameAt(f.world, {640, 560}), "Toast");     // the higher sorting order
    EXPECT_EQ(NameAt(f.world, {100, 100}), "Background");
    EXPECT_EQ(NameAt(f.world, {240, 510}), "Background");  // "Row" lies outside its mask
    EXPECT_EQ(NameAt(f.world, {2000, 100}), "none");
}

// The changes add up: each step takes one more layer out of the pointer's way and expects the hit
// to fall to the next one down, so the order of the steps matters.
TEST(UiHitTest, PassesThroughWhatTakesNoPointerInput) {
    HitFixture f;
    f.popup.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(NameAt(f.world, {700, 360}), "Icon");
    f.icon.SetEnabled(false);
    EXPECT_EQ(NameAt(f.world, {700, 360}), "Play_Btn");
    CanvasGroup& faded = f.play.gameObject().AddComponent<CanvasGroup>();
    faded.SetAlpha(0.0f);  // invisible but still in the way
    faded.interactable = false;
    EXPECT_EQ(NameAt(f.world, {600, 360}), "Play_Btn");
    // Switching the object off takes its label and icon out as well, so the hit falls through to
    // the background.
    f.play.gameObject().SetActive(false);
    EXPECT_EQ(NameAt(f.world, {600, 360}), "Background");

    UiTouchInput& topInput = f.top.gameObject().AddComponent<UiTouchInput>();
    topInput.SetEnabled(false);
    EXPECT_EQ(NameAt(f.world, {640, 560}), "Background");
    // Input goes back on first, so the last check rests on the disabled canvas alone.
    topInput.SetEnabled(true);
    f.top.SetEnabled(false);
    EXPECT_EQ(NameAt(f.world, {640, 560}), "Background");
}

// Logs the pointer events it is asked for as "<object> <event>".
struct Recorder : Behaviour<Recorder>, IPointerHandler {
    // Must be set before the first event arrives, because Note writes through it without a check.
    std::vector<std::string>* log = nullptr;
    // Events left out of this mask are not sent here. The panel below asks for enter and exit
    // only, and so it never logs its children's presses or drags.
    uint32_t wanted = kPointerAll;

    uint32_t HandledPointerEvents() const override { return wanted; }
    void Note(const char* what) { log->push_back(gameObject().name() + " " + what); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnDrag(const PointerEvent& e) override { Note(("drag " + std::to_string(static_cast<int>(e.delta.x))).c_str()); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

// Pad spans x 540..740 and Other x 840..1040 on the default 1280 x 720 screen. Both lie inside
// Panel, which is entered once and left once however the pointer moves between them.
TEST(UiPointerTest, PressIsCapturedDragsPassTheThresholdAndEnterExitFollowThePointer) {
    World world;
    std::vector<std::string> log;
    Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    RectTransform& panel = AddElement<RectTransform>(world, "Panel", canvas.transform(), {0, 0}, {1280, 720});
    Recorder& panelRec = panel.gameObject().AddComponent<Recorder>();
    panelRec.log = &log;
    panelRec.wanted = kPointerEnter | kPointerExit;
    for (auto [name, x] : {std::pair{"Pad", 0.0f}, std::pair{"Other", 300.0f}}) {
        Image& image = AddElement<Image>(world, name, panel.transform(), {x, 0}, {200, 100});
        image.gameObject().AddComponent<Recorder>().log = &log;
    }

    EXPECT_TRUE(UiInput::PointerDown(world, 0, {600, 360}));
    EXPECT_FALSE(UiInput::PointerMove(world, 0, {605, 360}));  // under the drag threshold
    EXPECT_TRUE(UiInput::PointerMove(world, 0, {700, 360}));
    EXPECT_TRUE(UiInput::PointerMove(world, 0, {940, 360}));   // over "Other": still Pad's drag
    EXPECT_TRUE(UiInput::PointerUp(world, 0, {940, 360}));     // released away: no click
    // Drag deltas run from the previous pointer position, not from the press: 700 - 605 = 95, then
    // 940 - 700 = 240. On a move, exit and enter come before the drag. After the release the exits
    // go to what is hovered, Other and then Panel, though the press belonged to Pad.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad enter", "Panel enter", "Pad down", "Pad drag 95", "Pad exit",
                                             "Other enter", "Pad drag 240", "Pad up", "Other exit", "Panel exit"}));

    log.clear();
    EXPECT_TRUE(UiInput::Tap(world, 3, {940, 360}));
    EXPECT_EQ(log, (std::vector<std::string>{"Other enter", "Panel enter", "Other down", "Other up", "Other click",
                                             "Other exit", "Panel exit"}));

    // A mouse keeps hovering after its release.
    log.clear();
    // Pointer -1 is the mouse. Its log ends with the click and no exits follow, unlike the touches
    // above, whose hover ends with the release.
    UiInput::Tap(world, -1, {600, 360});
    EXPECT_EQ(log.back(), "Pad click");
    EXPECT_EQ(world.system<UiSystem>().HoveredObject(-1), world.Find("Pad"));
}

// The view shows 100 units of a content 400 high, so the content can travel 300. With its pivot at
// the top, its y runs from 50 at normalized 1 to 350 at normalized 0.
TEST(UiScrollViewTest, NormalizedPositionPlacesTheContentAndDragsStayInside) {
    World world;
    Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    ScrollView& scroll = AddElement<ScrollView>(world, "MaskScroll", canvas.transform(), {0, 0}, {200, 100});
    scroll.SetClipsChildren(true);
    scroll.horizontal = false;
    RectTransform& content = AddElement<RectTransform>(world, "Content", scroll.transform(), {0, 0}, {200, 100});
    content.SetPivot({0.5f, 1.0f});
    scroll.content = &content;
    scroll.SetContentSize({200, 400});
    std::vector<float> heard;
    scroll.onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });

    scroll.SetNormalizedPosition({0, 1});  // top of the content at the top of the view (y 50)
    EXPECT_EQ(content.localPosition(), (Vector2{0, 50}));
    scroll.SetNormalizedPosition({0, 0});  // bottom at the bottom (y -50)
    EXPECT_EQ(content.localPosition(), (Vector2{0, 350}));
    EXPECT_EQ(scroll.normalizedPosition(), (Vector2{0, 0}));
    scroll.SetNormalizedPosition({0, 1});

    // A drag that starts on a button in the content scrolls and cancels the button's click.
    Button& row = AddElement<Button>(world, "Row_Btn", content.transform(), {0, -50}, {200, 100});
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(UiInput::PointerDown(world, 0, {640, 360}));
    EXPECT_EQ(world.system<UiSystem>().PressedObject(0), &row.gameObject());
    UiInput::PointerMove(world, 0, {640, 400});
    // Past the drag threshold the view takes over the gesture and the press is dropped, so the
    // later release finds no button to click.
    EXPECT_EQ(world.system<UiSystem>().PressedObject(0), nullptr);
    // The content follows the pointer up by 40 units, from y 50 to 90, which leaves 1 - 40 / 300
    // of the range.
    EXPECT_NEAR(scroll.normalizedPosition().y, 260.0f / 300.0f, 1e-5f);
    UiInput::PointerMove(world, 0, {640, 1000});  // far past the end: held at the bottom
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.0f);
    UiInput::PointerUp(world, 0, {640, 1000});
    EXPECT_EQ(clicks, 0);
    // Three calls to SetNormalizedPosition and two drag moves make five notices; neither the press
    // nor the release adds one.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_FLOAT_EQ(heard.back(), 0.0f);

    // The button now sits below the view's window, clipped away from the pointer.
    EXPECT_EQ(row.ScreenRect().yMin, 610.0f);
    // With the content at y 350 the button's centre is at 360 + 350 - 50 = 660. The tap aims right
    // at it, but the view's window ends at y 410, so the clipped button takes no hit.
    EXPECT_FALSE(UiInput::Tap(world, 0, {640, 660}));
    EXPECT_TRUE(UiInput::Click(world, "Row_Btn"));  // a click by name ignores where it sits
}

}  // namespace
}  // namespace rf
