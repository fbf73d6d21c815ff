// The window's start as the player sees it: a game attached to the window goes from the health
// scene (skipped on the desktop) through the loading bar to the main menu, the drawer takes the
// troop portraits and the screens' texts while the main scene loads, and the menu's characters are
// in the font atlas when it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "army/ArmyInspector.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/render/TroopPortraits.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "screens/MainGame.h"
#include "screens/Ui_Manager.h"
#include "support/RealContent.h"

namespace rf {
namespace {

TEST(WindowStart, HealthThenTheLoadingBarThenTheMenu) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    DesktopAppOptions options;
    options.width = 640;
    options.height = 360;
    options.audio = false;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create(options, error);
    ASSERT_NE(app, nullptr) << error;
    GameContent& content = test::RealContent();

    PreferenceStore prefs;
    MainGameSettings settings;
    settings.prefs = &prefs;
    settings.attach = [&](World& w) { app->Attach(w); };
    std::string drawnDuring;
    std::unique_ptr<MainGame> game;
    settings.prepareDrawing = [&](const std::string& literals) {
        drawnDuring = game->mainWorld().activeSceneName();
        std::vector<std::pair<std::string, const GameObject*>> models;
        for (const ArmyInspector& entry : content.roster.Entries())
            if (const GameObject* go = entry.GO.Get()) models.emplace_back(ArmyName(entry.army), go);
        TroopPortraits::RegisterAll(app->renderer(), app->ui(), models, Color{0.16f, 0.2f, 0.27f, 1.0f});
        app->ui().AddGlyphs(literals);
    };
    game = std::make_unique<MainGame>(content, settings);
    ASSERT_TRUE(game->ok()) << game->error();
    app->ui().AddGlyphs(game->literals());

    std::vector<std::string> scenes{game->mainWorld().activeSceneName()};
    for (int frame = 0; frame < 240; ++frame) {
        ASSERT_TRUE(app->RunFrame([&](float) { game->StepFrame(); }));
        const std::string& scene = game->mainWorld().activeSceneName();
        if (scene != scenes.back()) scenes.push_back(scene);
        if (game->screenFlow() && !game->screenFlow()->WarmingUp()) break;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"health", "LoadingScene", "MainScene"}));
    ASSERT_NE(game->screenFlow(), nullptr);
    EXPECT_FALSE(game->screenFlow()->WarmingUp());
    EXPECT_EQ(drawnDuring, "LoadingScene");
    EXPECT_TRUE(app->ui().HasSprite("troop/Knight"));
    ASSERT_TRUE(app->RunFrame([&](float) { game->StepFrame(); }));
    for (char32_t c : {U'加', U'载', U'战', U'役'}) EXPECT_TRUE(app->ui().HasGlyph(c)) << static_cast<uint32_t>(c);
    game.reset();
    content.roster.BindPreferences(nullptr);
}

}  // namespace
}  // namespace rf
