#pragma once
// The tutorial scene as the game opens it, headless at 1280 x 720 (or `screen`) with the game's real troops and
// data/tutorial.json, frames of 1/60 s. Leaving for the main scene is recorded instead of loaded.
// Field points become screen points through the active camera, so placing goes through the touch
// panel as a finger's tap does.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <memory>
#include <string>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiSystem.h"
#include "tutorial/TutorialFile.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/TutorialSetUpArmy_Gui.h"
#include "tutorial/TutorialUi_Manager.h"
#include "units/AllReferencesManager.h"

namespace rf::test {

class TutorialFixture : public ContentSuite<> {
protected:
    void SetUp() override {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        TutorialLoadResult file = LoadTutorial(GameContent::DefaultDataDir() / "tutorial.json", nullptr);
        ASSERT_TRUE(file.ok()) << file.error;
        tutorial = file.content;
        world.log().SetEchoToStderr(false);
        world.SetPreferences(&prefs);
        world.system<UiSystem>().SetScreenSize(screen);
        content_->roster.BindPreferences(&prefs);
        DataErrors errors;
        ASSERT_TRUE(content_->BuildTroopTemplates(world, errors)) << errors.Text();
        GameObject& pump = world.CreateObject("InputPump");
        pump.AddComponent<InputPump>();
        world.DontDestroyOnLoad(pump);
        TutorialSceneSettings settings;
        settings.dataDir = GameContent::DefaultDataDir();
        settings.tutorial = &tutorial;
        settings.error = &layoutError;
        RegisterTutorialScene(world, *content_, settings);
        ASSERT_TRUE(world.LoadScene("TutorialScene"));
        ASSERT_EQ(layoutError, "");
        ui = world.FindObjectOfType<TutorialUi_Manager>();
        script = world.FindObjectOfType<TutorialManager>();
        lm = world.FindWithTag("Level_Manager")->GetComponent<Level_Manager>();
        audio = world.FindWithTag("Audio_Manager")->GetComponent<Audio_Manager>();
        ASSERT_TRUE(ui && script && lm && audio);
        ui->loadMainScene = [this] { ++mainSceneLoaded; };
        world.StepFrame(kFrame);  // the first frame: the script's first step begins
        gui = ui->tutorialSetUpArmy_Gui.Get();
        ASSERT_NE(gui, nullptr);
    }
    void TearDown() override { content_->roster.BindPreferences(nullptr); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFrame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs the script on to `step` by its own transitions (each one a fade out and in).
    // Transitions already under way (the first frame's) finish first.
    void StepTo(int step) {
        Settle();
        while (script->step < step) {
            script->NextStep();
            Settle();
        }
    }
    void Settle() {
        for (int i = 0; i < 600 && script->IsRoutineRunning("NextStep"); ++i) Frames(1);
    }
    // A finger's tap on the ground point (x, 0, z), and the panel's first-touch delay.
    void TapField(float x, float z) {
        TouchPanel_SetupArmy* panel = lm->touchPanel.Get();
        Vector3 s = Camera::main(world)->WorldToScreenPoint({x, 0.0f, z});
        PointerEvent e;
        e.pointerId = 0;
        e.position = {s.x, s.y};
        e.pressPosition = e.position;
        panel->OnPointerDown(e);
        panel->OnPointerUp(e);
        Seconds(0.3f);
    }
    // One notch of the mouse wheel, and its frame.
    void Wheel(float notches) {
        world.system<InputSystem>().QueueWheel(notches);
        Frames(1);
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& s : audio->sounds) n += s == "MenuClick";
        return n;
    }
    float Opacity() const { return script->canvasGroup ? script->canvasGroup->alpha() : -1.0f; }
    static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

    Vector2 screen{1280.0f, 720.0f};  // a derived suite may set another before SetUp
    World world;
    PreferenceStore prefs;
    TutorialContent tutorial;
    std::string layoutError;
    TutorialUi_Manager* ui = nullptr;
    TutorialManager* script = nullptr;
    Level_Manager* lm = nullptr;
    Audio_Manager* audio = nullptr;
    TutorialSetUpArmy_Gui* gui = nullptr;
    int mainSceneLoaded = 0;
};

}  // namespace rf::test
