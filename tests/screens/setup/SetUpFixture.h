#pragma once
// The main scene's set-up and game-over side with two troop templates (Man and Archer, 1 x 2 x 1
// boxes, 10 and 20 gold): an army manager with 6 campaign levels (gold 100 × number, 10 + index
// troops, level 5 a boss level) and 3 epic boss levels, the screen flow manager with the set-up
// screen, its helpers and the game-over screen, over an in-memory store.
#include <gtest/gtest.h>

#include <string>

#include "army/Level_Manager.h"
#include "army/Roster.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "screens/GameOverPanel.h"
#include "screens/Levels_UIs.h"
#include "screens/Ui_Manager.h"
#include "screens/holders/GameOver_Gui.h"
#include "screens/holders/SetUpArmy_Gui.h"

namespace rf::test {

struct SetUpFixture {
    PreferenceStore store;
    Roster roster;
    World world;
    Level_Manager* lm = nullptr;
    Ui_Manager* ui = nullptr;
    Audio_Manager* audio = nullptr;
    SetUpArmy_Gui* setUp = nullptr;
    GameOver_Gui* gameOver = nullptr;
    Levels_UIs* bonus = nullptr;
    GameOverPanel* gemPanel = nullptr;

    explicit SetUpFixture(GameMode mode = GameMode::Levels, int levelsCompleted = 0) {
        world.log().SetEchoToStderr(false);
        world.SetPreferences(&store);
        store.SetInt("LevelsCompleted", levelsCompleted);
        roster.Get(Army::Man).price = 10;
        roster.Get(Army::Archer).price = 20;
        for (Army a : {Army::Man, Army::Archer}) {
            GameObject& tpl = world.CreateTemplate(std::string(ArmyName(a)));
            world.CreateTemplate("BoxCenter", &tpl.transform()).transform().SetLocalScale({1, 2, 1});
            roster.Get(a).GO = &tpl;
        }
        world.RegisterScene("MainScene", {[this](World& w) { Build(w); }});
        world.LoadScene("MainScene");
        world.StepFrame();
        lm->gameMode = mode;
        ui->SetUpArmyPanel();
    }

    // Game seconds of frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) world.StepFrame();
    }
    int32_t Gems() { return GetGameModel(world).Consumables(); }
    // A blue unit placed and charged as a touch placement charges it.
    void PlaceBlue(Army a, float x, float z) {
        lm->PlaceUnit(a, 0, true, x, z, false);
        lm->SetAvailableGold(-roster.Get(a).price);
        lm->SetAvailableArmy(-1);
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& s : audio->sounds) n += s == name;
        return n;
    }

private:
    template <class T>
    T* Make(World& w, const char* name, GameObject& parent) {
        return &w.CreateObject(name, &parent.transform()).AddComponent<T>();
    }
    GameObject& Object(World& w, const char* name, GameObject& parent) { return w.CreateObject(name, &parent.transform()); }

    void Build(World& w);
};

}  // namespace rf::test
