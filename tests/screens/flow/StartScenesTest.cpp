// The game's start as a player meets it: the health scene (skipped on the desktop's channel,
// shown for its 3 s on a channel that has it), then the loading scene, whose bar follows the main
// scene's load step by step up to full, then the same main menu the main scene builds when it is
// loaded at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "army/Level_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/host/RecordingHost.h"
#include "platform/input/InputPump.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "screens/LoadingScene.h"
#include "screens/MainGame.h"
#include "screens/Ui_Manager.h"
#include "support/ContentSuite.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"

namespace rf::test {
namespace {

class StartScenes : public ContentSuite<> {
protected:
    void TearDown() override { content_->roster.BindPreferences(nullptr); }

    std::unique_ptr<MainGame> Start(PreferenceStore& prefs, Host* host = nullptr) {
        MainGameSettings settings;
        settings.prefs = &prefs;
        settings.host = host;
        auto game = std::make_unique<MainGame>(*content_, settings);
        EXPECT_TRUE(game->ok()) << game->error();
        return game;
    }
    static std::string Scene(MainGame& game) { return game.mainWorld().activeSceneName(); }

    // Every object below the active roots of the main scene, by path, with its own active state.
    static std::vector<std::string> MainSceneObjects(World& world) {
        std::vector<std::string> out;
        const auto visit = [&out](const auto& self, const Transform& t, const std::string& parent) -> void {
            const GameObject& go = t.gameObject();
            const std::string path = parent + "/" + go.name();
            out.push_back(path + (go.activeSelf() ? "" : " (off)"));
            for (const Transform* child : t.children()) self(self, *child, path);
        };
        world.ForEachActiveRoot([&](const GameObject& root) {
            if (root.sceneName() == "MainScene") visit(visit, root.transform(), "");
        });
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(StartScenes, TheBarFollowsTheMainSceneStepByStepUpToFull) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    PreferenceStore prefs;
    std::unique_ptr<MainGame> game = Start(prefs);
    ASSERT_EQ(Scene(*game), "health");
    game->StepFrame();
    ASSERT_EQ(Scene(*game), "LoadingScene");
    const LoadingScene* loading = game->mainWorld().FindObjectOfType<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    const Image* bar = loading->loadingBar.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->type, ImageType::Filled);
    // One step for the managers, one for the screens, one for the portraits, one per troop pool.
    int pools = 0;
    for (Army a : kAllArmies) pools += content_->HasTemplate(a) ? 1 : 0;
    ASSERT_EQ(pools, 37);
    const int steps = 3 + pools;
    std::vector<float> fills{bar->fillAmount()};
    while (Scene(*game) == "LoadingScene" && fills.size() < 200) {
        game->StepFrame();
        if (Scene(*game) == "LoadingScene") fills.push_back(bar->fillAmount());
    }
    ASSERT_EQ(Scene(*game), "MainScene");
    ASSERT_EQ(fills.size(), static_cast<size_t>(steps + 1));  // 0, then one step a frame, the last full
    for (int k = 0; k <= steps; ++k) EXPECT_FLOAT_EQ(fills[static_cast<size_t>(k)], static_cast<float>(k) / static_cast<float>(steps)) << k;
    ASSERT_NE(game->screenFlow(), nullptr);
    EXPECT_EQ(game->mainWorld().FindObjectOfType<LoadingScene>(true), nullptr);
}

// The main scene loaded in steps under the bar is the main scene loaded at once: the same objects
// one second after it went live, the first-start gift given once.
TEST_F(StartScenes, TheMenuAfterLoadingIsTheMenuOfTheSceneLoadedAtOnce) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    PreferenceStore stepped;
    std::unique_ptr<MainGame> game = Start(stepped);
    while (Scene(*game) != "MainScene") game->StepFrame();
    for (int i = 1; i < 60; ++i) game->StepFrame();

    PreferenceStore atOnce;
    content_->roster.BindPreferences(&atOnce);
    MainSceneSettings scene;
    scene.setupArmy.placing = true;
    scene.mainWorld.on = true;
    scene.environments.loadAll = true;
    scene.mainWorld.dataDir = GameContent::DefaultDataDir();
    sim::SimSession reference(*content_, 1, false, [&](World& w) {
        w.SetPreferences(&atOnce);
        w.system<UiSystem>().SetScreenSize({1280.0f, 720.0f});
        GameObject& pump = w.CreateObject("InputPump");
        pump.AddComponent<InputPump>();
        w.DontDestroyOnLoad(pump);
    }, scene);
    ASSERT_TRUE(reference.ok()) << reference.error();
    for (int i = 1; i < 60; ++i) reference.world().StepFrame(1.0f / 60.0f);

    const std::vector<std::string> steppedObjects = MainSceneObjects(game->mainWorld());
    const std::vector<std::string> referenceObjects = MainSceneObjects(reference.world());
    EXPECT_GT(steppedObjects.size(), 1000u);
    EXPECT_EQ(steppedObjects, referenceObjects);
    EXPECT_EQ(stepped.GetInt("Consumables"), atOnce.GetInt("Consumables"));
    EXPECT_EQ(stepped.GetInt("RunOnlyOnce"), 0);
    EXPECT_FALSE(game->screenFlow()->WarmingUp());

    // The copies made while loading woke as copies made at start do: their hubs found their
    // bodies, and the records froze them upright.
    Level_Manager* lm = game->screenFlow()->level_Manager;
    ASSERT_NE(lm, nullptr);
    int copies = 0;
    for (Army a : kAllArmies)
        for (const auto& info : lm->Pool(a)) {
            ++copies;
            EXPECT_EQ(info->level_Manager.Get(), lm) << info->unitObject->name();
            const AllReferencesManager* hub = info->referencesManager.Get();
            ASSERT_NE(hub, nullptr) << info->unitObject->name();
            if (!info->unitObject->GetComponent<Rigidbody>()) continue;
            ASSERT_NE(hub->thisRB.Get(), nullptr) << info->unitObject->name();
            EXPECT_TRUE(HasFlag(hub->thisRB->constraints(), RigidbodyConstraints::FreezePositionY)) << info->unitObject->name();
        }
    EXPECT_EQ(copies, 29 * 2 + 8);
}

// The channel decides whether the notice shows before the loading scene; "lang" is stored either way.
TEST_F(StartScenes, TheHealthSceneHandsOverByItsChannel) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    struct Case {
        const char* channel;
        int healthFrames;  // frames the health scene stays, counting its first
        const char* lang;
    } cases[] = {{"none", 1, "zh"}, {"overseas", 1, "en"}, {"oppo", 3 * 60 + 1, "zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        RecordingHostLoad host = ParseRecordingHost(std::string(R"({"getRuanZhu": "Ragfield", "getChannel": ")") + c.channel + "\"}", "h");
        ASSERT_TRUE(host.host) << host.error;
        PreferenceStore prefs;
        std::unique_ptr<MainGame> game = Start(prefs, host.host.get());
        int frames = 1;
        while (Scene(*game) == "health" && frames < 400) {
            game->StepFrame();
            if (Scene(*game) == "health") ++frames;
        }
        EXPECT_EQ(frames, c.healthFrames);
        EXPECT_EQ(Scene(*game), "LoadingScene");
        EXPECT_EQ(prefs.GetString("lang"), c.lang);
    }
}

}  // namespace
}  // namespace rf::test
