/*
 * Checks buttons, canvas groups, toggles, toggle groups, images and sliders through their own
 * setters and through clicks by name, which need no pointer position. Most results are read in two
 * ways: the state a control ends in, and the list of calls its listeners received, since several
 * setters must change state silently. A click's return value tells whether it got through to
 * something that acted on it. One test covers UiEvent on its own, because the controls report
 * their changes through it. The last one copies a template and checks that settings come along,
 * references point inside the copy, and listeners stay behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTouchInput.h"

namespace rf {
namespace {

// A screen layer "Menu" (canvas + touch input) holding a canvas group "Panel" with a button
// "Play_Btn" whose click counts.
struct MenuFixture {
    // Built in declaration order: the world first, then each object before the components and
    // children that need it.
    World world;
    GameObject& screen = world.CreateObject("Menu");
    Canvas& canvas = screen.AddComponent<Canvas>();
    UiTouchInput& input = screen.AddComponent<UiTouchInput>();
    GameObject& panel = world.CreateObject("Panel", &screen.transform());
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    GameObject& play = world.CreateObject("Play_Btn", &panel.transform());
    Button& button = play.AddComponent<Button>();
    int clicks = 0;

    // The listener holds this fixture's address, so a fixture must stay where it was made; a
    // copy's button would not count into the copy.
    MenuFixture() { button.onClick.AddListener([this] { ++clicks; }); }
};

TEST(UiButtonTest, ClickByNameReachesListenersOnlyWhileTheButtonCanTakeIt) {
    MenuFixture f;
    // Proves that the click works before anything blocks it, so the refusals below can be put down
    // to the blocker under test.
    ASSERT_TRUE(UiInput::Click(f.world, "Play_Btn"));
    ASSERT_EQ(f.clicks, 1);

    struct Blocker {
        const char* what;
        // Each setter touches one switch and restores it afterwards, so the blockers stay
        // independent and a new row can go anywhere in the list.
        std::function<void(bool)> set;  // true blocks, false restores
    };
    const std::vector<Blocker> blockers = {
        {"group not interactable", [&](bool b) { f.group.interactable = !b; }},
        {"group lets raycasts through", [&](bool b) { f.group.blocksRaycasts = !b; }},
        {"object inactive", [&](bool b) { f.play.SetActive(!b); }},
        {"parent inactive", [&](bool b) { f.panel.SetActive(!b); }},
        {"button disabled", [&](bool b) { f.button.SetEnabled(!b); }},
        {"button not interactable", [&](bool b) { f.button.interactable = !b; }},
        {"layer hidden", [&](bool b) { f.canvas.SetEnabled(!b); }},
        {"touch input off", [&](bool b) { f.input.SetEnabled(!b); }},
        {"layer hidden with its input", [&](bool b) { f.canvas.SetShown(!b); }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        b.set(true);
        // A blocker may act through either half, whether the control refuses input or the pointer
        // cannot reach it, so the test asks only that the two are not both true.
        EXPECT_FALSE(f.button.IsInteractable() && f.button.ReceivesPointer());
        EXPECT_FALSE(UiInput::Click(f.world, "Play_Btn"));
        b.set(false);
        EXPECT_TRUE(UiInput::Click(f.world, "Play_Btn"));
    }
    // Each blocked click was refused, each restored one went through.
    EXPECT_EQ(f.clicks, 1 + static_cast<int>(blockers.size()));
}

TEST(UiButtonTest, OuterGroupOverridesAnInteractableInnerGroup) {
    MenuFixture f;
    // This group sits on the screen object, above the panel that holds the inner group. The inner
    // one stays interactable throughout, so the refusal can come only from the outer one.
    CanvasGroup& outer = f.screen.AddComponent<CanvasGroup>();
    outer.interactable = false;
    EXPECT_FALSE(f.button.IsInteractable());
    EXPECT_FALSE(UiInput::Click(f.world, "Play_Btn"));
    outer.SetEnabled(false);  // a disabled group no longer counts
    EXPECT_TRUE(UiInput::Click(f.world, "Play_Btn"));

    outer.SetEnabled(true);
    outer.interactable = true;
    outer.SetAlpha(0.5f);
    f.group.SetAlpha(0.5f);
    // Alpha multiplies up the chain of groups: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(f.button.GroupAlpha(), 0.25f);
}

TEST(UiButtonTest, ClickWithoutListenersOrForAMissingNameReachesNothing) {
    MenuFixture f;
    f.button.onClick.RemoveAllListeners();
    // The button exists and could take a click, yet the result is false because no listener is
    // there to hear it. Callers cannot tell this apart from a missing name by the return value.
    EXPECT_FALSE(UiInput::Click(f.world, "Play_Btn"));
    EXPECT_FALSE(UiInput::Click(f.world, "NoSuch_Btn"));
    EXPECT_EQ(f.clicks, 0);
}

TEST(UiButtonTest, SameNamedButtonsAreTellApartByWhichCanTakeTheClickOrByPath) {
    MenuFixture f;
    // The listener keeps a reference to the caller's counter, so that counter must live as long as
    // clicks can happen. These screens have no touch input component, and their buttons can still
    // be clicked.
    auto makeScreen = [&](const char* name, int& counter) -> Canvas& {
        GameObject& s = f.world.CreateObject(name);
        Canvas& c = s.AddComponent<Canvas>();
        GameObject& back = f.world.CreateObject("Back_Btn", &s.transform());
        back.AddComponent<Button>().onClick.AddListener([&counter] { ++counter; });
        return c;
    };
    int shopBacks = 0, settingsBacks = 0;
    Canvas& shop = makeScreen("Shop", shopBacks);
    makeScreen("Settings", settingsBacks);

    shop.SetShown(false);
    // The shop's button was made first, so a search that stopped at the first matching name would
    // find the hidden one and fail.
    EXPECT_TRUE(UiInput::Click(f.world, "Back_Btn"));  // only the settings one is showing
    EXPECT_EQ(settingsBacks, 1);
    EXPECT_EQ(shopBacks, 0);

    shop.SetShown(true);
    EXPECT_TRUE(UiInput::Click(f.world, "Shop/Back_Btn"));
    EXPECT_EQ(shopBacks, 1);
    // A path has to match in full: "Menu" exists but holds no such button, and the click does not
    // fall back to a button of that name elsewhere.
    EXPECT_FALSE(UiInput::Click(f.world, "Menu/Back_Btn"));
    EXPECT_EQ(UiInput::Find(f.world, "Settings/Back_Btn")->transform().parent()->gameObject().name(), "Settings");
}

TEST(UiEventTest, ListenersAddedOrRemovedDuringAnInvokeWaitForTheNextOne) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference. The real id is filled
    // in further down, before the first invoke reads it.
    UiListenerId second = 0;
    UiListenerId first = event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });

    // One call is counted, the first listener. It removes the second before its turn, so that one
    // is skipped in this same round, while the listener added during the round has to wait.
    EXPECT_EQ(event.Invoke(1), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_TRUE(event.RemoveListener(first));
    // Removing an id that is already gone reports false and changes nothing.
    EXPECT_FALSE(event.RemoveListener(first));
    // With the first listener gone nothing adds further ones, so the single call is the late
    // listener, with the new value 2.
    EXPECT_EQ(event.Invoke(2), 1);
    EXPECT_EQ(calls.back(), "late 2");
    EXPECT_EQ(event.listenerCount(), 1u);

    // A listener that removes itself runs to its end and is gone afterwards.
    UiEvent<> once;
    int n = 0;
    UiListenerId self = 0;
    // The count goes up after the removal, so the event must keep the running listener's captures
    // alive until it returns.
    self = once.AddListener([&] { once.RemoveListener(self); ++n; });
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(n, 1);
}

struct ToggleRecorder {
    std::vector<std::string> heard;
    // The name is taken by value because the caller's string may be gone when the toggle changes.
    // The recorder itself is held by address and must outlive the toggles' notices.
    void Watch(Toggle& t, std::string name) {
        t.onValueChanged.AddListener([this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
    }
};

TEST(UiToggleTest, NotifiesRealChangesOnlyAndNotWithoutNotify) {
    MenuFixture f;
    GameObject& go = f.world.CreateObject("Music_Toggle", &f.panel.transform());
    Toggle& music = go.AddComponent<Toggle>();
    Image& check = f.world.CreateObject("Checkmark", &go.transform()).AddComponent<Image>();
    music.graphic = &check;
    ToggleRecorder rec;
    rec.Watch(music, "music");

    music.SetIsOn(true);
    EXPECT_TRUE(check.enabled());
    music.SetIsOn(true);  // no change, no call
    music.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(music.isOn());
    EXPECT_FALSE(check.enabled());  // the check mark follows silent changes too
    EXPECT_TRUE(UiInput::Click(f.world, "Music_Toggle"));
    EXPECT_TRUE(music.isOn());
    EXPECT_TRUE(UiInput::Click(f.world, "Music_Toggle"));
    EXPECT_FALSE(music.isOn());
    // The first entry comes from SetIsOn and the other two from the clicks. The repeated set and
    // the silent one leave no trace, and because the silent one did switch the toggle off, the
    // next click turns it on again.
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"music on", "music on", "music off"}));

    f.group.interactable = false;
    EXPECT_FALSE(UiInput::Click(f.world, "Music_Toggle"));
    EXPECT_FALSE(music.isOn());
}

TEST(UiToggleTest, GroupKeepsOneOnAndRefusesSwitchingTheLastOneOff) {
    MenuFixture f;
    ToggleGroup& tabs = f.panel.AddComponent<ToggleGroup>();
    ToggleRecorder rec;
    std::vector<Toggle*> t;
    for (const char* name : {"Melee_Toggle", "Ranged_Toggle", "Cavalry_Toggle"}) {
        Toggle& toggle = f.world.CreateObject(name, &f.panel.transform()).AddComponent<Toggle>();
        toggle.SetGroup(&tabs);
        rec.Watch(toggle, name);
        t.push_back(&toggle);
    }
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(tabs.ActiveToggle(), t[0]);

    EXPECT_TRUE(UiInput::Click(f.world, "Ranged_Toggle"));
    // The old toggle reports off before the new one reports on, so a listener that hides one page
    // and shows another gets the calls in that order.
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"Melee_Toggle off", "Ranged_Toggle on"}));
    EXPECT_FALSE(t[0]->isOn());

    rec.heard.clear();
    // The refused click returns false, and setting the toggle off from code is refused as well,
    // both without a notice.
    EXPECT_FALSE(UiInput::Click(f.world, "Ranged_Toggle"));  // the one on stays on
    t[1]->SetIsOn(false);
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_TRUE(rec.heard.empty());

    tabs.allowSwitchOff = true;
    EXPECT_TRUE(UiInput::Click(f.world, "Ranged_Toggle"));
    EXPECT_FALSE(tabs.AnyTogglesOn());

    // A member switched off in the hierarchy leaves the group; without-notify still obeys it.
    t[2]->gameObject().SetActive(false);
    t[2]->SetIsOnWithoutNotify(true);
    // Cavalry is inactive and no longer counts as a member, so switching Melee on leaves it on.
    // Ranged is still a member, so switching it on next turns Melee off, and neither change is
    // reported.
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t[2]->isOn());
    t[1]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(tabs.toggles().size(), 2u);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"Ranged_Toggle off"}));

    tabs.allowSwitchOff = false;
    // Clears the group even though allowSwitchOff is false, and it does notify: Ranged was on,
    // which gives the second "off". Cavalry is outside the group and does not count in
    // AnyTogglesOn.
    tabs.SetAllTogglesOff();
    EXPECT_FALSE(tabs.AnyTogglesOn());
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"Ranged_Toggle off", "Ranged_Toggle off"}));
}

TEST(UiImageTest, FillAmountIsClampedToTheUnitRange) {
    World world;
    Image& image = world.CreateObject("Bar").AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // NaN needs its own case: comparisons with it are false, so a plain clamp could let it
    // through. It becomes 0, an empty bar, while infinity clamps to 1 like other large values.
    const std::vector<std::pair<float, float>> cases = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.7f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << "in " << in;
    }
}

// Three of the calls are heard: 5 clamped to 2, 0.6 rounded to 1, and the raised minimum.
// SetMaxValue stays silent because the starting value already lies within the new range.
TEST(UiSliderTest, ValueStaysInRangeAndNotifiesOnEveryChange) {
    World world;
    Slider& s = world.CreateObject("StatsLvLSlider").AddComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    s.SetMaxValue(2.0f);
    s.SetValue(5.0f);          // clamped to 2
    s.SetValue(2.0f);          // unchanged: silent
    s.SetWholeNumbers(true);   // still 2
    s.SetValue(0.6f);          // rounds to 1
    s.SetValueWithoutNotify(0.0f);
    // The silent 0 just before makes this a real change. It goes from 0 up to 0.5, rounds to 1,
    // and is reported although the caller set a limit and not a value.
    s.SetMinValue(0.5f);       // moves the value up to the new minimum: 1 after rounding
    s.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    // The NaN was ignored, so the value is still 1. The range is 2 - 0.5 = 1.5, which puts it a
    // third of the way along.
    EXPECT_FLOAT_EQ(s.normalizedValue(), (1.0f - 0.5f) / 1.5f);
}

TEST(UiCopyTest, CopiedTemplateKeepsSettingsButNotRunTimeListeners) {
    World world;
    world.CreateObject("Screen").AddComponent<Canvas>();
    GameObject& tmpl = world.CreateTemplate("Cell");
    Button& button = tmpl.AddComponent<Button>();
    Image& image = tmpl.AddComponent<Image>();
    ToggleGroup& group = tmpl.AddComponent<ToggleGroup>();
    button.interactable = false;
    button.SetSize({120, 40});
    // Set through the button but read from the image on the copy, since both components share
    // their object's one rectangle.
    button.SetPivot({0, 1});
    image.sprite = "placeArmy";
    image.color = Color::Red();
    image.SetFillAmount(0.3f);
    GameObject& label = world.CreateTemplate("Label", &tmpl.transform());
    Text& text = label.AddComponent<Text>();
    text.text = "关卡 1";
    text.fontSize = 32;
    text.alignment = TextAlignment::MiddleCenter;
    Toggle& toggle = label.AddComponent<Toggle>();
    // The toggle sits on the child while its group and graphic sit on the parent cell, so the copy
    // has to redirect references that cross objects within the template.
    toggle.SetGroup(&group);
    toggle.SetIsOnWithoutNotify(true);
    toggle.graphic = &image;
    int templateCalls = 0;
    button.onClick.AddListener([&] { ++templateCalls; });
    toggle.onValueChanged.AddListener([&](bool) { ++templateCalls; });

    Transform* screen = &world.Find("Screen")->transform();
    GameObject& copy = world.Instantiate(tmpl, screen);
    Button& b = *copy.GetComponent<Button>();
    Image& i = *copy.GetComponent<Image>();
    Text& t = *copy.transform().Find("Label")->gameObject().GetComponent<Text>();
    Toggle& tg = *copy.transform().Find("Label")->gameObject().GetComponent<Toggle>();

    EXPECT_FALSE(b.interactable);
    EXPECT_EQ(b.size(), (Vector2{120, 40}));
    EXPECT_EQ(i.pivot(), (Vector2{0, 1}));  // one rectangle per object, copied once
    EXPECT_EQ(i.sprite, "placeArmy");
    EXPECT_EQ(i.color, Color::Red());
    EXPECT_FLOAT_EQ(i.fillAmount(), 0.3f);
    EXPECT_EQ(t.text, "关卡 1");
    EXPECT_EQ(t.fontSize, 32);
    EXPECT_EQ(t.alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(tg.isOn());
    // The copy's toggle must point at the copy's own group and image. If it still pointed at the
    // template's, switching a copied cell would change the template.
    EXPECT_EQ(tg.group(), copy.GetComponent<ToggleGroup>());
    EXPECT_EQ(tg.graphic.Get(), &i);

    EXPECT_EQ(b.onClick.listenerCount(), 0u);
    EXPECT_EQ(tg.onValueChanged.listenerCount(), 0u);
    b.interactable = true;
    EXPECT_FALSE(UiInput::Click(world, "Cell"));  // interactable now, but nobody listens yet
    int copyCalls = 0;
    b.onClick.AddListener([&] { ++copyCalls; });
    EXPECT_TRUE(UiInput::Click(world, "Cell"));
    // The refusal shows that the copied toggle really joined the copied group; without that link
    // it would have switched off.
    tg.SetIsOn(false);  // the copy's own group keeps its only member on
    EXPECT_TRUE(tg.isOn());
    EXPECT_EQ(copy.GetComponent<ToggleGroup>()->toggles().size(), 1u);
    EXPECT_EQ(copyCalls, 1);
    // Stays 0 after the copy was clicked, so nothing done to the copy reached the template's
    // listeners.
    EXPECT_EQ(templateCalls, 0);
}

}  // namespace
}  // namespace rf
