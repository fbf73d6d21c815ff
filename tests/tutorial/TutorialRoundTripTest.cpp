// The main menu's tutorial panel opens the tutorial scene and skip comes back to an ordinary main
// scene: nothing of either scene survives the other, no second first-start gift, stored keys and
// gems as they were.
#include "screens/flow/MainWorldFixture.h"

#include <vector>

#include "army/Level_Manager.h"
#include "platform/ui/Button.h"
#include "progress/Prefs_Saves.h"
#include "screens/MainGame.h"
#include "tutorial/TutorialFile.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/TutorialSetUpArmy_Gui.h"
#include "tutorial/TutorialUi_Manager.h"

namespace rf::test {
namespace {

class TutorialRoundTrip : public MainWorldFixture {
protected:
    void SetUp() override {
        MainWorldFixture::SetUp();
        TutorialLoadResult file = LoadTutorial(GameContent::DefaultDataDir() / "tutorial.json", nullptr);
        ASSERT_TRUE(file.ok()) << file.error;
        tutorial = file.content;
        TutorialSceneSettings settings;
        settings.dataDir = GameContent::DefaultDataDir();
        settings.tutorial = &tutorial;
        settings.error = &tutorialLayoutError;
        RegisterTutorialScene(world(), *content_, settings);
    }
    // Frames until `scene` is the active scene (at most 2 s).
    bool RunUntilActive(const char* scene) {
        for (int i = 0; i < 120 && world().activeSceneName() != scene; ++i) Frames(1);
        Frames(1);
        return world().activeSceneName() == scene;
    }
    std::vector<GameObject*> ScreenControllers() {
        std::vector<GameObject*> out;
        world().FindObjectsWithTag("Ui_Manager", out);
        return out;
    }

    TutorialContent tutorial;
    std::string tutorialLayoutError;
};

TEST_F(TutorialRoundTrip, TwiceMenuToTutorialToMenuLeavesNoDuplicatesAndTheStoreAsItWas) {
    PastWarmUp();
    ASSERT_FALSE(Prefs_Saves::LoadRunOnlyOnce(prefs));  // the first-start gift is given
    const auto stored = prefs.Values();
    std::size_t objects = 0;
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        ui->OpenTutorialPanel();
        ui->StartTutorial();
        ASSERT_TRUE(RunUntilActive("TutorialScene"));
        ASSERT_EQ(tutorialLayoutError, "");
        std::vector<GameObject*> controllers = ScreenControllers();
        ASSERT_EQ(controllers.size(), 1u);
        auto* tutorialUi = controllers[0]->GetComponent<TutorialUi_Manager>();
        ASSERT_NE(tutorialUi, nullptr);
        Frames(90);  // the script's first step
        tutorialUi->tutorialSetUpArmy_Gui->skip_Btn->Press();
        ASSERT_TRUE(RunUntilActive("MainScene"));
        PastWarmUp();
        controllers = ScreenControllers();
        ASSERT_EQ(controllers.size(), 1u);
        ui = controllers[0]->GetComponent<Ui_Manager>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(world().FindObjectOfType<TutorialUi_Manager>(true), nullptr);
        EXPECT_EQ(prefs.Values(), stored);
        if (trip == 0) objects = world().objectCount();
        else EXPECT_EQ(world().objectCount(), objects);
    }
}

// The game as the window runs it: its screen flow and battle link are found again in the main
// scene built anew, and while the tutorial shows there is a camera to draw from.
TEST_F(TutorialRoundTrip, TheGameFindsTheNewMainSceneAfterSkippingTheTutorialBattle) {
    PreferenceStore store;
    MainGameSettings settings;
    settings.prefs = &store;
    settings.tutorial = &tutorial;
    MainGame game(*content_, settings);
    ASSERT_TRUE(game.ok()) << game.error();
    for (int i = 0; i < 60; ++i) game.StepFrame();
    Ui_Manager* before = game.screenFlow();
    ASSERT_NE(before, nullptr);
    before->StartTutorial();
    for (int i = 0; i < 120 && game.mainWorld().activeSceneName() != "TutorialScene"; ++i) game.StepFrame();
    game.StepFrame();
    ASSERT_EQ(game.mainWorld().activeSceneName(), "TutorialScene");
    EXPECT_EQ(game.screenFlow(), nullptr);
    EXPECT_NE(game.viewCamera(), nullptr);
    ASSERT_NE(game.activeLink(), nullptr);
    auto* tutorialUi = game.mainWorld().FindObjectOfType<TutorialUi_Manager>();
    ASSERT_NE(tutorialUi, nullptr);
    // A battle under way when skip is pressed ends with the tutorial scene.
    Level_Manager* lm = tutorialUi->level_Manager.Get();
    ASSERT_NE(lm->PlaceUnit(Army::Knight, 2, true, -10.0f, 0.0f, true), nullptr);
    tutorialUi->StartGame();
    for (int i = 0; i < 60; ++i) game.StepFrame();
    ASSERT_TRUE(game.activeLink()->isOpen());
    EXPECT_NE(&game.sceneWorld(), &game.mainWorld());
    tutorialUi->tutorialSetUpArmy_Gui->skip_Btn->Press();
    for (int i = 0; i < 120 && !game.screenFlow(); ++i) game.StepFrame();
    Ui_Manager* after = game.screenFlow();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(game.activeLink(), after->battleWorldLink.Get());
    EXPECT_EQ(&game.sceneWorld(), &game.mainWorld());
}

}  // namespace
}  // namespace rf::test
