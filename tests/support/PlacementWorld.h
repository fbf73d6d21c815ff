#pragma once
// The battle scene opened on army placement, with the game's real troops: both quads open, the
// set-up camera as the main camera at its start pose (1280 x 720), the touch panel and the
// managers. Positions on the field become screen points through the main camera, so tests touch
// the field the way a player does.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <memory>
#include <string>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Toggle.h"
#include "screens/MainScene.h"
#include "screens/Ui_Manager.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"

namespace rf::test {

class PlacementWorld : public ContentSuite<> {
protected:
    void SetUp() override {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        world.log().SetEchoToStderr(false);
        world.SetPreferences(&prefs);
        content_->roster.BindPreferences(&prefs);
        DataErrors errors;
        ASSERT_TRUE(content_->BuildTroopTemplates(world, errors)) << errors.Text();
        MainSceneSettings settings;
        settings.setupArmy.placing = true;
        RegisterMainScene(world, *content_, settings);
        world.LoadScene("MainScene");
        world.StepFrame();
        lm = world.FindWithTag("Level_Manager")->GetComponent<Level_Manager>();
        ui = world.FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
        audio = world.FindWithTag("Audio_Manager")->GetComponent<Audio_Manager>();
        panel = lm->touchPanel.Get();
        setupCamera = world.FindObjectOfType<Camera_SetupArmy>();
        setupCamera->InitValues();
        setupCamera->canPlay = true;
        lm->gameMode = GameMode::Custom;
        Select(Army::Man);
    }

    void TearDown() override { content_->roster.BindPreferences(nullptr); }

    void Select(Army army) { lm->SetValuesArmyInspector(*lm->Inspector(army)); }
    // The screen point showing the ground point (x, 0, z).
    Vector3 Screen(float x, float z) const {
        Vector3 s = Camera::main(world)->WorldToScreenPoint({x, 0.0f, z});
        return {s.x, s.y, 0.0f};
    }
    // A gesture's first request at the ground point, then one frame so bodies reach the physics.
    bool Tap(float x, float z) {
        bool placed = lm->AddRemoveArmy(Screen(x, z), true);
        world.StepFrame();
        return placed;
    }
    // Stands a unit without any check, as a loaded battle file does.
    BotInfo* Stand(Army army, float x, float z, int level = 0) {
        BotInfo* info = lm->PlaceUnit(army, level, x < 0.0f, x, z, true);
        world.StepFrame();
        return info;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const std::string& s : audio->sounds) n += s == sound;
        return n;
    }
    int Calls(const std::string& name) const {
        int n = 0;
        for (const auto& c : ui->calls) n += c.name == name;
        return n;
    }

    PreferenceStore prefs;
    World world{7};
    Level_Manager* lm = nullptr;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;
    TouchPanel_SetupArmy* panel = nullptr;
    Camera_SetupArmy* setupCamera = nullptr;
};

}  // namespace rf::test
