#pragma once
// The game's main world as the game opens it, headless at 1280 x 720 on a fresh preference
// store: every screen from data/ui, the camera rigs, the menu scenery and the battle world link.
// Frames are 1/60 s; taps go through the interface's hit test as a finger's would.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <memory>
#include <string>

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "screens/BattleWorldLink.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/SimSession.h"

namespace rf::test {

class MainWorldFixture : public ContentSuite<> {
public:
    void SetUp() override {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        content_->roster.BindPreferences(&prefs);
        MainSceneSettings scene;
        scene.setupArmy.placing = true;
        scene.mainWorld.on = true;
        scene.mainWorld.dataDir = GameContent::DefaultDataDir();
        scene.mainWorld.error = &layoutError;
        Configure(scene);
        session = std::make_unique<sim::SimSession>(*content_, 1, false, [this](World& w) {
            w.SetPreferences(&prefs);
            w.system<UiSystem>().SetScreenSize({1280.0f, 720.0f});
            GameObject& pump = w.CreateObject("InputPump");
            pump.AddComponent<InputPump>();
            w.DontDestroyOnLoad(pump);
            Attached(w);
        }, scene);
        ASSERT_TRUE(session->ok()) << session->error();
        ASSERT_EQ(layoutError, "");
        ui = world().FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
        audio = world().FindWithTag("Audio_Manager")->GetComponent<Audio_Manager>();
    }
    void TearDown() override {
        session.reset();
        content_->roster.BindPreferences(nullptr);
    }

    // Changes the scene before the world is built (levels, the boss table); nothing by default.
    virtual void Configure(MainSceneSettings&) {}
    // Connects the new world's devices before its scene is built (a host); nothing by default.
    virtual void Attached(World&) {}

    World& world() { return session->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().StepFrame(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Past the warm-up: only the menu shows.
    void PastWarmUp() { Seconds(0.5f); }
    // A key pressed for one frame and let go the next.
    void PressKey(Key key) {
        world().system<InputSystem>().QueueKey(key, true);
        Frames(1);
        world().system<InputSystem>().QueueKey(key, false);
        Frames(1);
    }
    void PressBack() { PressKey(Key::Escape); }
    // The element a tap at the centre of `target` lands on.
    UiElement* TapTarget(const GameObject& target) {
        const UiElement* e = target.GetComponent<UiElement>();
        const Rect r = e->ScreenRect();
        return world().system<UiSystem>().HitTest({(r.xMin + r.xMax) * 0.5f, (r.yMin + r.yMax) * 0.5f});
    }
    // Whether a tap there lands on `holder`'s screen (its root or anything below).
    bool TapLandsOn(const GameObject& target, const Component& holder) {
        UiElement* hit = TapTarget(target);
        for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &holder.gameObject()) return true;
        return false;
    }
    int CountSounds(const std::string& name) const {
        int n = 0;
        for (const auto& s : audio->sounds) n += s == name ? 1 : 0;
        return n;
    }

    PreferenceStore prefs;
    std::string layoutError;
    std::unique_ptr<sim::SimSession> session;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;
};

}  // namespace rf::test
