// Layout files as the game reads them: a sound file builds into named objects a holder binds, and
// every kind of bad file is refused with one line naming the file and the element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTouchInput.h"
#include "screens/layout/HolderLayouts.h"
#include "screens/layout/LayoutBuilder.h"
#include "screens/layout/LayoutFile.h"
#include "screens/layout/GameTheme.h"
#include "screens/layout/Theme.h"

using namespace rf;

namespace {

namespace fs = std::filesystem;

using test::GameTheme;

// Found beside this source file, so the test reads the source tree at run time.
fs::path ExampleFile() { return fs::path(__FILE__).parent_path() / "Example_Gui.json"; }

// Parses from memory under a fixed label, so no such file need exist. A text that is let through
// comes back as "accepted", which matches no expected error and shows up plainly in the failure.
std::string Refusal(const std::string& text) {
    std::string error;
    std::optional<LayoutFile> f = LayoutFile::Parse(text, "data/ui/X_Gui.json", GameTheme(), error);
    return f ? "accepted" : error;
}

TEST(LayoutFile, RefusesBadFilesWithOneLineNamingFileAndElement) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the error must point at the nearest thing that can be named:
    // an element by its name, or by its place, as in children[0], when the name itself is missing.
    // The repeated "a" sits at two different depths, because names are unique across the whole
    // holder and not just among siblings.
    const std::vector<Case> cases = {
        {R"({"name": "X_Gui", "kind": "panel",)", "data/ui/X_Gui.json: not valid JSON: "},
        {R"({"name": "X_Gui", "kind": "panel", "colour": "panel"})", "data/ui/X_Gui.json: X_Gui.colour: unknown field"},
        {R"({"kind": "panel"})", "data/ui/X_Gui.json: name: missing field"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"kind": "text"}]})",
         "data/ui/X_Gui.json: X_Gui.children[0].name: missing field"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "a_Txt"}]})", "data/ui/X_Gui.json: a_Txt.kind: missing field"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "a", "kind": "panel"}, {"name": "b", "kind": "panel", "children": [{"name": "a", "kind": "text"}]}]})",
         "data/ui/X_Gui.json: a: name used twice in this holder"},
        {R"({"name": "X_Gui", "kind": "window"})", "data/ui/X_Gui.json: X_Gui.kind: unknown kind \"window\""},
        {R"({"name": "X_Gui", "kind": "panel", "color": "blu"})", "data/ui/X_Gui.json: X_Gui.color: unknown palette name \"blu\""},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "t", "kind": "text", "font": "huge"}]})",
         "data/ui/X_Gui.json: t.font: unknown size name \"huge\""},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "i", "kind": "image", "sprite": "icon/golld"}]})",
         "data/ui/X_Gui.json: i.sprite: unknown sprite name \"icon/golld\""},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "i", "kind": "image", "sprite": "troop/None"}]})",
         "data/ui/X_Gui.json: i.sprite: unknown sprite name \"troop/None\""},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "panel", "anchor": "middle"}]})",
         "data/ui/X_Gui.json: p.anchor: unknown anchor \"middle\""},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "panel", "anchor": {"from": "left", "to": "left"}}]})",
         "data/ui/X_Gui.json: p.anchor: from and to are the same point"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "panel", "size": [10]}]})",
         "data/ui/X_Gui.json: p.size: expected two numbers [x, y], got a list"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "panel", "text": "x"}]})",
         "data/ui/X_Gui.json: p.text: a panel takes no text"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "button", "group": "tabs"}]})",
         "data/ui/X_Gui.json: p.group: only a toggle joins a toggle group (others take \"canvas\")"},
        {R"({"name": "X_Gui", "kind": "panel", "children": [{"name": "p", "kind": "panel", "interactable": false}]})",
         "data/ui/X_Gui.json: p.interactable: only a control or an element with \"group\": \"canvas\" takes it"},
        {R"({"name": "X_Gui", "kind": "panel", "alpha": 1.5})", "data/ui/X_Gui.json: X_Gui.alpha: expected a number from 0 to 1, got 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = Refusal(c.text);
        // Only the start is compared, because the invalid JSON case goes on with the parser's own
        // words after the colon.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(Theme, RefusesABadColourAndAMissingName) {
    std::string error;
    EXPECT_FALSE(Theme::Parse(R"({"palette": {"panel": "#12"}, "sizes": {}, "radii": {}})", "theme.json", error));
    EXPECT_EQ(error, "theme.json: palette.panel: expected a colour #RRGGBB or #RRGGBBAA, got \"#12\"");
    // With a sound colour for panel, the parser gets as far as the next required name. The same
    // `error` string is used again, so the exact comparison also shows that the old message was
    // replaced.
    EXPECT_FALSE(Theme::Parse(R"({"palette": {"panel": "#1F2733EB"}, "sizes": {}, "radii": {}})", "theme.json", error));
    EXPECT_EQ(error, "theme.json: palette.panelRaised: missing field");
    // Stops here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(Theme::ParseColor("#1F2733EB"));
    EXPECT_EQ(*Theme::ParseColor("#1F2733EB"), Color::FromBytes(0x1F, 0x27, 0x33, 0xEB));
    // 0xEB is 235, and 235 / 255 is about 0.9216, hence the small tolerance around 0.92.
    EXPECT_NEAR(GameTheme().ColorOf("panel").a, 0.92f, 0.003f);
    EXPECT_EQ(GameTheme().SizeOf("button"), 26);
    EXPECT_EQ(GameTheme().RadiusOf("panel"), 12.0f);
}

// The type of each pointer tells the binder which component to look for under a name. All start
// null, so a field that was not bound can be told apart, and the struct deletes nothing it points
// to.
struct ExampleHolder {
    Canvas* thisCanvas = nullptr;
    UiTouchInput* thisTouchInput = nullptr;
    CanvasGroup* thisFadeGroup = nullptr;
    Button* startGame_Btn = nullptr;
    Button* lockClick_Btn = nullptr;
    Text* title_Txt = nullptr;
    Text* startCaption = nullptr;
    Image* back_Image = nullptr;
    Toggle* man_Toggle = nullptr;
    ScrollView* troops = nullptr;
    GameObject* lock_Panel = nullptr;
    RectTransform* top_Rect = nullptr;
    ToggleGroup* troopsGroup = nullptr;
};

class BuiltExample : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the build, so the layout and the tap point taken from it later belong to a
        // 1280 by 720 screen.
        world.system<UiSystem>().SetScreenSize({1280, 720});
        std::string error;
        std::optional<LayoutFile> file = LayoutFile::Load(ExampleFile(), GameTheme(), error, "Example_Gui.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `layout`
        // without checking it.
        ASSERT_TRUE(file) << error;
        layout = LayoutBuilder::Build(world, std::move(*file), GameTheme(), 0);
    }
    World world;
    // Declared after the world, so it is destroyed first, while the world it was built in still
    // exists.
    std::unique_ptr<HolderLayout> layout;
};

TEST_F(BuiltExample, BindsEveryKindByNameAndPath) {
    ExampleHolder h;
    LayoutBinder b(*layout);
    b.BindRoot(h.thisCanvas, h.thisTouchInput, h.thisFadeGroup);
    b.Bind("startGame_Btn", h.startGame_Btn);
    // A path leads from an element to one below it. Lock_Panel is built inactive, as checked
    // below, so this also shows that binding reaches elements that are switched off.
    b.Bind("Lock_Panel/LockClick_Btn", h.lockClick_Btn);
    b.Bind("title_Txt", h.title_Txt);
    b.Bind("startGame_Btn/Caption", h.startCaption);
    b.Bind("back_Btn", h.back_Image);
    // The path leaves out the scroll view's content object, although the toggle's real parent is
    // that content, as checked below.
    b.Bind("Troops_Scroll/Man_Toggle", h.man_Toggle);
    b.Bind("Troops_Scroll", h.troops);
    b.Bind("Lock_Panel", h.lock_Panel);
    b.Bind("Top_Panel", h.top_Rect);
    b.BindGroup("troops", h.troopsGroup);
    // One check after all the binds is enough, because the binder keeps its first error. It has to
    // come before the pointers are used.
    ASSERT_TRUE(b.ok()) << b.error();

    EXPECT_TRUE(h.thisCanvas->isRootCanvas());
    EXPECT_EQ(h.thisCanvas->gameObject().name(), "Example_Gui");
    EXPECT_EQ(h.startCaption->text, "开始战斗");
    EXPECT_EQ(h.back_Image->sprite, "icon/back");  // a control's picture is its icon
    EXPECT_FALSE(h.lock_Panel->activeSelf());
    EXPECT_FALSE(h.lockClick_Btn->interactable);
    EXPECT_EQ(h.title_Txt->fontSize, 36);
    // The toggle and the name "troops" must lead to the same group object, not to two groups of
    // the same name.
    EXPECT_EQ(h.man_Toggle->group(), h.troopsGroup);
    EXPECT_EQ(h.troopsGroup->toggles().size(), 2u);
    EXPECT_EQ(h.man_Toggle->transform().parent(), &h.troops->content->transform());
    EXPECT_EQ(h.troops->contentSize().y, h.troops->height());  // the content starts as tall as the view
    EXPECT_EQ(h.lock_Panel->GetComponent<CanvasGroup>()->alpha(), 0.5f);

    // A player's tap reaches the button through the hit test.
    int clicks = 0;
    // The listener captures `clicks` by reference, so the counter must outlive the tap.
    h.startGame_Btn->onClick.AddListener([&] { ++clicks; });
    // Goes in at the centre of the button's screen rectangle instead of calling onClick, so a
    // wrong rectangle or an element lying over the button would fail here.
    EXPECT_TRUE(UiInput::Tap(world, 0, h.startGame_Btn->ScreenRect().center()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(BuiltExample, AMissingOrWrongElementIsTheFirstError) {
    std::string first;
    // Given a string, the binder writes its error there, so the caller can read it without asking
    // the binder.
    LayoutBinder b(*layout, &first);
    Button* button = nullptr;
    Text* text = nullptr;
    // The element exists but is of another kind; the bind reports both kinds and leaves the
    // pointer null.
    b.Bind("title_Txt", button);
    b.Bind("nothere_Txt", text);  // a later problem does not replace the first
    EXPECT_EQ(first, "Example_Gui.json: title_Txt: is a text, not a button");
    EXPECT_EQ(button, nullptr);

    // A fresh binder for each case, since one that has failed would go on reporting its first
    // error.
    LayoutBinder b2(*layout);
    b2.Bind("Lock_Panel/Missing_Btn", button);
    EXPECT_EQ(b2.error(), "Example_Gui.json: Lock_Panel/Missing_Btn: missing");
    LayoutBinder b3(*layout);
    Image* image = nullptr;
    b3.Bind("Lock_Panel/LockClick_Btn/Caption", image);
    EXPECT_EQ(b3.error(), "Example_Gui.json: Lock_Panel/LockClick_Btn/Caption: is a text, not an image");
}

// A data folder of the test's own: the game's theme and the given holder files.
class HolderFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart.
        dir = fs::temp_directory_path() / ("rf-layouts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that stopped before TearDown may have left. This has to come first,
        // because copy_file refuses to replace an existing theme.json.
        fs::remove_all(dir);
        fs::create_directories(dir / "ui");
        fs::copy_file(GameContent::DefaultDataDir() / "ui" / "theme.json", dir / "ui" / "theme.json");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs. Writing the same name again replaces the file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / "ui" / file) << text; }
    fs::path dir;
};

TEST_F(HolderFolder, LoadsEveryHolderInDrawOrderOrStopsAtTheFirstProblem) {
    Write("Main_Gui.json", R"({"name": "Main_Gui", "kind": "panel"})");
    Write("Loading_Gui.json", R"({"name": "Loading_Gui", "kind": "panel", "color": "panel"})");
    Write("Message_Gui.json", R"({"name": "Message_Gui", "kind": "panel"})");
    {
        // This world and its layouts are gone before Message_Gui.json is rewritten below.
        World world;
        HolderLayouts layouts;
        // The order of the names decides what is drawn on top, not the order the files were
        // written in: Loading_Gui was written second but is listed last, so it gets the highest
        // sorting order.
        const std::string_view names[] = {"Main_Gui", "Message_Gui", "Loading_Gui"};
        ASSERT_TRUE(layouts.Load(world, dir, names)) << layouts.error();
        EXPECT_LT(layouts.Find("Main_Gui")->canvas->sortingOrder, layouts.Find("Message_Gui")->canvas->sortingOrder);
        EXPECT_LT(layouts.Find("Message_Gui")->canvas->sortingOrder, layouts.Find("Loading_Gui")->canvas->sortingOrder);
        Button* missing = nullptr;
        // The binder handed out here reports into `layouts`, so a failed bind is read from
        // layouts.error() like a failed load.
        layouts.Binder("Main_Gui").Bind("play_Btn", missing);
        // Outside the game's own data folder a file is labelled with its full path.
        EXPECT_EQ(layouts.error(), (dir / "ui" / "Main_Gui.json").string() + ": play_Btn: missing");
    }
    Write("Message_Gui.json", R"({"name": "Message", "kind": "panel"})");
    World world;
    HolderLayouts layouts;
    // Two things are wrong with this set: Message_Gui.json has the wrong root name, and Setup_Gui
    // has no file. The error must be the one that comes first in this order.
    const std::string_view names[] = {"Main_Gui", "Message_Gui", "Setup_Gui"};
    EXPECT_FALSE(layouts.Load(world, dir, names));
    EXPECT_EQ(layouts.error(), (dir / "ui" / "Message_Gui.json").string() + ": name: the root must be named \"Message_Gui\", not \"Message\"");
    EXPECT_EQ(layouts.Find("Main_Gui"), nullptr);  // nothing is built from a refused set
    std::string error;
    // CheckAll is given neither names nor a world, yet it must report this folder's problem in the
    // same words as Load.
    EXPECT_FALSE(HolderLayouts::CheckAll(dir, error));
    EXPECT_EQ(error, layouts.error());
}

TEST(HolderLayouts, TheGamesOwnFilesAreNamedUnderData) {
    // The game's own folder is shortened to data/ui, unlike the full path used for the temporary
    // folder above.
    EXPECT_EQ(HolderLayouts::LabelFor(GameContent::DefaultDataDir(), "SetUpArmy_Gui.json"), "data/ui/SetUpArmy_Gui.json");
    std::string error;
    EXPECT_TRUE(HolderLayouts::CheckAll(GameContent::DefaultDataDir(), error)) << error;
}

}  // namespace
