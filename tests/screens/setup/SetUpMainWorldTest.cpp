// The set-up screen in the main world: the sliding panels at every screen size, and a placement
// exported and loaded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "army/Level_Manager.h"
#include "progress/Prefs_Players.h"
#include "platform/WholeFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/InfoPanel_Manager.h"
#include "screens/TopPanel_Manager.h"
#include "screens/flow/MainWorldFixture.h"
#include "screens/holders/SetUpArmy_Gui.h"

using namespace rf;

namespace {

class SetUpMainWorld : public test::MainWorldFixture {
protected:
    void OpenCustom() {
        PastWarmUp();
        ui->level_Manager->gameMode = GameMode::Custom;
        ui->OpenSetUpArmy();
        Seconds(0.6f);
        ASSERT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::SetUpArmy_Gui);
    }
};

TEST_F(SetUpMainWorld, PanelsSlideOutByTheCanvasScaleAndComeBackInPlaceOnAResize) {
    OpenCustom();
    TopPanel_Manager& top = *ui->topPanel_Manager;
    InfoPanel_Manager& info = *ui->infoPanel_Manager;
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{1080, 2340}}) {
        world().system<UiSystem>().SetScreenSize(screen);
        Frames(2);
        const float k = std::min(screen.x / 1280.0f, screen.y / 720.0f);
        const Vector3 home = top.TopPanel_Rect->transform().position();
        EXPECT_TRUE(top.topPanelState);
        EXPECT_FLOAT_EQ(top.StartPosition.y, home.y);
        EXPECT_FLOAT_EQ(top.TopOutPosition.y, top.TopPanel_Rect->height() * k + screen.y) << screen.x;
        EXPECT_FLOAT_EQ(info.LeftOutPosition.x, -(info.Info_Rect->width() + 5.0f) * k) << screen.x;
        // The arrow slides the panel away and back; a placement slides it away too.
        top.topPanel_Btn->Press();
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(top.TopPanel_Rect->transform().position().y, top.TopOutPosition.y);
        EXPECT_FALSE(top.topPanelState);
        info.InfoPanelClose();
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(info.Info_Rect->transform().position().x, info.LeftOutPosition.x);
    }
    // Locked in place: the arrow is hidden and does nothing, and the lock is stored.
    Frames(1);
    top.ResetTopPanelPanel();
    top.lockPanel_Btn->Press();
    EXPECT_TRUE(top.isLocked);
    EXPECT_FALSE(top.topPanel_Btn->gameObject().activeSelf());
    EXPECT_EQ(prefs.GetInt("LockedTopPanel", 0), 1);
    top.TopPanelClose();
    EXPECT_TRUE(top.topPanelState);
}

TEST_F(SetUpMainWorld, AnExportedPlacementLoadsBackWithItsSeedAndDesign) {
    OpenCustom();
    Level_Manager& lm = *ui->level_Manager;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ragfield-setup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ui->dataDir = dir;
    ui->SetSeed(4242);
    lm.ChangeLevelDesignCustom();  // Icy
    ui->ResetArmies();
    lm.PlaceUnit(Army::Knight, 1, true, -6.0f, 2.0f, true);
    lm.PlaceUnit(Army::Archer, 0, false, 6.0f, -2.0f, true);
    ui->setUpArmy_Gui->export_Btn->Press();
    const std::filesystem::path file = dir / "battles" / "battle-1.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << ui->lastExportMessage;
    EXPECT_EQ(ui->setUpArmy_Gui->message_Txt->text, "已导出 " + file.string());

    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(file.string(), text));
    EXPECT_NE(text.find("\"environment\": \"Icy\""), std::string::npos) << text;
    lm.customDesign = LevelDesign::Forest;
    ui->SetSeed(1);
    ASSERT_TRUE(ui->LoadBattleText(text, file.string(), error)) << error;
    EXPECT_EQ(ui->seed, 4242u);
    EXPECT_EQ(lm.customDesign, LevelDesign::Icy);
    EXPECT_EQ(lm.shownDesign, LevelDesign::Icy);
    ASSERT_EQ(lm.CountActiveArmyPlayer(), 1);
    EXPECT_EQ(lm.CountActiveArmyEnemy(), 1);
    EXPECT_EQ(ui->setUpArmy_Gui->armyBlueGold_Txt->text, std::to_string(lm.Inspector(Army::Knight)->price));
    EXPECT_EQ(ui->setUpArmy_Gui->seed_Txt->text, "种子 4242");
    // A bad file changes nothing and says where it went wrong.
    EXPECT_FALSE(ui->LoadBattleText(R"({"seed": 1, "environment": "Moon", "blue": [], "red": []})", "b.json", error));
    EXPECT_EQ(error, "b.json: environment: expected one of \"Forest\", \"Icy\", \"Island\", \"Volcano\", \"AncientGreece\", \"Epic\"");
    EXPECT_EQ(lm.CountActiveArmyPlayer(), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SetUpMainWorld, AFileLoadedBeforeTheScreenOpensStandsOnItOnceOpen) {
    PastWarmUp();
    Level_Manager& lm = *ui->level_Manager;
    lm.gameMode = GameMode::Custom;
    std::string error;
    ASSERT_TRUE(ui->LoadBattleText(R"({"seed": 9, "environment": "Volcano", "blue": [{"troop": "Man", "x": -5, "z": 0}],
                                       "red": [{"troop": "Archer", "x": 5, "z": 0}, {"troop": "Archer", "x": 5, "z": 4}]})",
                                   "f.json", error))
        << error;
    ui->OpenSetUpArmy();
    Seconds(0.6f);
    EXPECT_EQ(lm.CountActiveArmyPlayer(), 1);
    EXPECT_EQ(lm.CountActiveArmyEnemy(), 2);
    EXPECT_EQ(lm.shownDesign, LevelDesign::Volcano);
    EXPECT_EQ(ui->seed, 9u);
    EXPECT_EQ(ui->setUpArmy_Gui->armyRedNumber_Txt->text, "2/" + std::to_string(lm.customArmyNumber));
}

TEST_F(SetUpMainWorld, TabsShowOnePanelAndHiddenPanelsLetTapsThroughToTheShownOne) {
    OpenCustom();
    SetUpArmy_Gui& gui = *ui->setUpArmy_Gui;
    Level_Manager& lm = *ui->level_Manager;
    // Melee shows at start with Man chosen; the ranged tab brings its panel forward.
    EXPECT_TRUE(gui.ToggleOf(Army::Man)->isOn());
    gui.Ranged_Toggle->Press();
    Frames(1);
    // On top of the other panels, still below the layer that swallows taps during a flight.
    EXPECT_GT(gui.rangedPanel->transform().GetSiblingIndex(), gui.meleePanel->transform().GetSiblingIndex());
    EXPECT_LT(gui.rangedPanel->transform().GetSiblingIndex(), gui.preventTapPanel->transform().GetSiblingIndex());
    GameObject& archer = gui.ToggleOf(Army::Archer)->gameObject();
    ASSERT_TRUE(TapLandsOn(archer, gui));
    EXPECT_EQ(&TapTarget(archer)->gameObject(), &archer);
    gui.ToggleOf(Army::Archer)->Press();
    EXPECT_EQ(lm.armyValue, Army::Archer);
    EXPECT_FALSE(gui.ToggleOf(Army::Man)->isOn());  // one group for every troop
    // Back on melee, the archer's place takes the melee panel's taps, not the hidden archer's.
    gui.Melee_Toggle->Press();
    Frames(1);
    EXPECT_NE(&TapTarget(archer)->gameObject(), &archer);
    // A boss not bought yet cannot be chosen: its lock takes the tap and says so; a bought one can.
    PlayersSetUp spartanEntry, wolfEntry;
    spartanEntry.columnName = "Spartan";
    wolfEntry.columnName = "Wolf";
    wolfEntry.ShowUnlocked();
    spartanEntry.InitValues(ui, audio);
    lm.prefs_Players->Players_SetUp = {spartanEntry, wolfEntry};
    ui->SetUpArmyPanel();
    Toggle& spartan = *gui.ToggleOf(Army::Spartan);
    EXPECT_FALSE(spartan.interactable);
    EXPECT_TRUE(gui.ToggleOf(Army::Wolf)->interactable);
    gui.Epic_Toggle->Press();
    Frames(1);
    UiElement* hit = TapTarget(spartan.gameObject());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "LockClick_Btn");
    hit->gameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(CountSounds("BossBuyFailed"), 1);
}

}  // namespace
