// The driver's mechanics on a two-layer screen: clicks are taps at an element's centre that the hit
// test routes (a layer over it takes them, even at opacity 0), names reach below their holder,
// waitFor waits until a tap would land and stops at its timeout, and a quit ends the run after
// its step.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTouchInput.h"
#include "tools/sim/PlayGame.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/PlayScript.h"

using namespace rf;
using namespace rf::sim;

namespace {

// A menu layer "Main_Gui" (Buttons/playLevels_Btn, Buttons/quit_Btn, Buttons/Auto_Toggle) under a
// message layer "Message_Gui" whose full-screen panel, shown at opacity 0, covers it until the
// frame `uncoverAt`.
class TwoLayerGame final : public PlayGame {
public:
    int clicks = 0;
    int uncoverAt = -1;  // never
    bool quit = false;
    Button* play = nullptr;
    Canvas* message = nullptr;

    TwoLayerGame() {
        world_.CreateObject("InputPump").AddComponent<InputPump>();
        Canvas& menu = Layer("Main_Gui", 0);
        GameObject& buttons = world_.CreateObject("Buttons", &menu.transform());
        buttons.AddComponent<RectTransform>().SetSize({600, 400});
        play = &AddControl<Button>(buttons, "playLevels_Btn", {0, 100});
        play->onClick.AddListener([this] { ++clicks; });
        AddControl<Button>(buttons, "quit_Btn", {0, -100}).onClick.AddListener([this] { quit = true; });
        AddControl<Toggle>(buttons, "Auto_Toggle", {0, 0});
        message = &Layer("Message_Gui", 10);
        GameObject& cover = world_.CreateObject("Cover", &message->transform());
        cover.AddComponent<Image>().SetFillsParent(true);
        cover.AddComponent<CanvasGroup>().SetAlpha(0.0f);
        world_.StepFrame();
    }

    World& shownWorld() override { return world_; }
    World& sceneWorld() override { return world_; }
    Camera* viewCamera() override { return nullptr; }
    void StepFrame() override {
        world_.StepFrame();
        if (static_cast<int>(++frames_) == uncoverAt) message->SetShown(false);
    }
    uint64_t frames() const override { return frames_; }
    bool quitRequested() const override { return quit; }
    void RequestStart() override {}
    bool battleRunning() const override { return false; }
    void RunBattle(double) override {}
    const std::optional<BattleOutcome>& lastOutcome() const override { return outcome_; }
    bool placementRequestPending() const override { return false; }
    void PlaceGroup(bool, Vector2, Vector2, int) override {}
    BattleFile CurrentFile() const override { return {}; }
    bool Export(const std::string&, std::string&) override { return true; }
    bool Load(const std::string&, std::string&) override { return true; }
    std::string screenName() const override { return "Menu"; }
    Level_Manager* levelManager() override { return nullptr; }
    CustomCameraType cameraType() override { return CustomCameraType::Nothing; }
    std::optional<int32_t> gems() const override { return 250; }
    std::vector<std::string> TakeSounds() override { return {}; }

    // Runs the script's steps; "" when it ran, else its error line.
    std::string Play(const std::string& steps, PlayRunner** keep = nullptr) {
        auto script = ParsePlayScript(R"({"steps": [)" + steps + "]}", 1280, 720);
        if (!script.value) return "bad script: " + script.error;
        runner_ = std::make_unique<PlayRunner>(*this, PlayRunSettings{}, out);
        if (keep) *keep = runner_.get();
        std::string error;
        return runner_->Run(*script.value, error) ? "" : error;
    }
    std::ostringstream out;

private:
    Canvas& Layer(const char* name, int order) {
        GameObject& go = world_.CreateObject(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        go.AddComponent<UiTouchInput>();
        return c;
    }
    template <class T>
    T& AddControl(GameObject& parent, const char* name, Vector2 at) {
        GameObject& go = world_.CreateObject(name, &parent.transform());
        go.AddComponent<Image>().SetSize({200, 80});
        go.GetComponent<UiElement>()->SetLocalPosition(at);
        return go.AddComponent<T>();
    }

    World world_;
    uint64_t frames_ = 0;
    std::optional<BattleOutcome> outcome_;
    std::unique_ptr<PlayRunner> runner_;
};

TEST(PlayDriver, AClickIsATapAtTheCentreThatACoveringLayerTakes) {
    TwoLayerGame g;
    EXPECT_EQ(g.Play(R"({"click": "playLevels_Btn"})"), "");
    EXPECT_EQ(g.clicks, 0);  // the message layer, at opacity 0, took it
    g.message->SetShown(false);
    for (const char* name : {"playLevels_Btn", "Buttons/playLevels_Btn", "Main_Gui/playLevels_Btn", "Main_Gui/Buttons/playLevels_Btn"})
        EXPECT_EQ(g.Play(std::string(R"({"click": ")") + name + R"("})"), "") << name;
    EXPECT_EQ(g.clicks, 4);
    g.play->interactable = false;
    EXPECT_EQ(g.Play(R"({"click": "playLevels_Btn"})"), "");
    EXPECT_EQ(g.clicks, 4);

    EXPECT_EQ(g.Play(R"({"toggle": "Auto_Toggle", "on": true}, {"toggle": "Auto_Toggle", "on": true})"), "");
    const struct {
        const char* steps;
        const char* error;
    } failures[] = {
        {R"({"click": "Message_Gui/playLevels_Btn"})", R"(steps[0].click: no element "Message_Gui/playLevels_Btn")"},
        {R"({"click": "Buttons/Main_Gui"})", R"(steps[0].click: no element "Buttons/Main_Gui")"},
        {R"({"click": "Cover"})", R"(steps[0].click: "Cover" is not shown)"},
        {R"({"toggle": "quit_Btn", "on": true})", R"(steps[0].toggle: "quit_Btn" is not a toggle)"},
    };
    for (const auto& f : failures) EXPECT_EQ(g.Play(f.steps), f.error);
    EXPECT_EQ(g.Play(R"({"toggle": "Auto_Toggle", "on": false})"), "");
    EXPECT_EQ(g.frames(), 17u);  // two frames a tap, one for a toggle already so, none for a refusal
}

TEST(PlayDriver, WaitForRunsFramesUntilATapWouldLandAndStopsAtItsTimeout) {
    TwoLayerGame g;
    g.uncoverAt = 30;
    EXPECT_EQ(g.Play(R"({"waitFor": "Main_Gui/playLevels_Btn"}, {"click": "playLevels_Btn"})"), "");
    EXPECT_EQ(g.clicks, 1);
    EXPECT_EQ(g.frames(), 32u);  // uncovered at 30, then the tap's two frames
    EXPECT_EQ(g.Play(R"({"waitFor": "playLevels_Btn", "timeout": 5})"), "");
    EXPECT_EQ(g.frames(), 32u);  // ready at once: no frame

    g.play->interactable = false;
    EXPECT_EQ(g.Play(R"({"wait": 1}, {"waitFor": "Main_Gui/playLevels_Btn", "timeout": 0.5}, {"wait": 1})"),
              R"(steps[1].waitFor: "Main_Gui/playLevels_Btn" not ready after 0.5 s)");
    EXPECT_EQ(g.frames(), 32u + 60u + 30u);
    EXPECT_EQ(g.Play(R"({"waitFor": "Nowhere_Btn", "timeout": 20})"), R"(steps[0].waitFor: "Nowhere_Btn" not ready after 20 s)");
}

TEST(PlayDriver, AQuitEndsTheRunAfterItsStep) {
    TwoLayerGame g;
    g.message->SetShown(false);
    PlayRunner* runner = nullptr;
    EXPECT_EQ(g.Play(R"({"click": "quit_Btn"}, {"click": "playLevels_Btn"}, {"click": "No_Btn"})", &runner), "");
    EXPECT_TRUE(runner->quit());
    EXPECT_EQ(g.clicks, 0);
    EXPECT_EQ(g.frames(), 2u);

    TwoLayerGame waits;
    waits.message->SetShown(false);
    EXPECT_EQ(waits.Play(R"({"press": [640, 460]}, {"wait": 2}, {"release": null}, {"wait": 2}, {"dump": "never"})", &runner), "");
    EXPECT_TRUE(runner->quit());
    EXPECT_EQ(waits.frames(), 122u);  // the release on quit_Btn quits: nothing after it runs
    EXPECT_EQ(waits.out.str(), "");
}

TEST(PlayDriver, ScriptPointsScaleToTheScreenAndATapMayNameItsElement) {
    // quit_Btn is 100 pixels below the middle: [640, 460] at 1280x720, [640, 427] scaled to 1920x1080.
    for (const char* tap : {R"({"tap": [640, 427]})", R"({"tap": "Main_Gui/quit_Btn"})", R"({"press": "quit_Btn"}, {"release": null})"}) {
        TwoLayerGame g;
        g.message->SetShown(false);
        g.shownWorld().system<UiSystem>().SetScreenSize({1920.0f, 1080.0f});
        g.shownWorld().StepFrame();
        PlayRunner* runner = nullptr;
        EXPECT_EQ(g.Play(tap, &runner), "") << tap;
        EXPECT_TRUE(runner->quit()) << tap;
    }
    TwoLayerGame g;
    EXPECT_EQ(g.Play(R"({"tap": "playLevels_Btn"})"), "");
    EXPECT_EQ(g.clicks, 0);  // a named point is still a tap: the message layer over it takes it
    g.message->SetShown(false);
    EXPECT_EQ(g.Play(R"({"tap": "Cover"})"), R"(steps[0].tap: "Cover" is not shown)");
    EXPECT_EQ(g.Play(R"({"press": "Nowhere_Btn"})"), R"(steps[0].press: no element "Nowhere_Btn")");
}

}  // namespace
