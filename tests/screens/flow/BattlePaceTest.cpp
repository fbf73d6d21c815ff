// The battle screen's pace and keys as a player meets them: the pace toggles (or 1-4) choose how
// many battle frames run per frame, the battle ends exactly as at 1x, and everything around the
// battle (the pause, the game over, the next battle's start) runs at 1x; Space pauses and resumes.
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/flow/BattleWorldFixture.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/Pause_Gui.h"
#include "tools/ScreenShotsManager.h"

namespace rf::test {
namespace {

class BattlePace : public BattleWorld {
protected:
    uint64_t BattleFramesIn(int frames) {
        const uint64_t before = ui->battleWorldLink->frames();
        Frames(frames);
        return ui->battleWorldLink->frames() - before;
    }
    // The toggle of each pace, slowest first.
    std::vector<Toggle*> Toggles() const {
        const Game_Gui& g = *ui->game_Gui;
        return {g.pace025_Toggle, g.pace1_Toggle, g.pace2_Toggle, g.pace4_Toggle};
    }
    // Which toggle is on (-1: none, -2: more than one).
    int OnToggle() const {
        int on = -1;
        const std::vector<Toggle*> toggles = Toggles();
        for (int i = 0; i < 4; ++i)
            if (toggles[static_cast<size_t>(i)]->isOn()) on = on == -1 ? i : -2;
        return on;
    }
    void Tap(const GameObject& target) {
        const Rect r = target.GetComponent<UiElement>()->ScreenRect();
        const Vector2 c{(r.xMin + r.xMax) * 0.5f, (r.yMin + r.yMax) * 0.5f};
        UiSystem& taps = world().system<UiSystem>();
        taps.PointerDown(0, c);
        taps.PointerUp(0, c);
        Frames(1);
    }
};

TEST_F(BattlePace, AtFourTimesTheBattleEndsAsAtOnceAndTheGameOverRunsAtOnce) {
    StartFromSetUp();
    EXPECT_EQ(BattleFramesIn(10), 10u);
    PressKey(Key::Num4);
    EXPECT_EQ(BattleFramesIn(10), 40u);
    BattleWorldLink& link = *ui->battleWorldLink;
    for (int i = 0; i < 120 * 60 && !link.finished(); ++i) Frames(1);
    ASSERT_TRUE(link.finished());
    EXPECT_EQ(sim::ToJsonLine(link.Outcome()), expected);
    // The game over began with the result: its sequence and the field behind it run at 1x.
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
    EXPECT_EQ(ui->BattlePace(), 1.0f);
    World& field = *link.battleWorld();  // it moves on after the result without counting frames
    const double before = field.clock().timeAsDouble();
    Frames(12);
    EXPECT_NEAR(field.clock().timeAsDouble() - before, 12.0 / 60.0, 1e-6);
}

TEST_F(BattlePace, AQuarterRunsOneBattleFrameInFour) {
    StartFromSetUp();
    PressKey(Key::Num1);
    EXPECT_EQ(ui->BattlePace(), 0.25f);
    EXPECT_EQ(BattleFramesIn(40), 10u);
}

TEST_F(BattlePace, TheTogglesAreOneGroupOnTheKeysAndOnlyWhileTheBattleScreenOwnsBack) {
    StartFromSetUp();
    EXPECT_EQ(OnToggle(), 1);  // 1x
    const struct {
        Key key;
        int toggle;
        float pace;
    } keys[] = {{Key::Num4, 3, 4.0f}, {Key::Num1, 0, 0.25f}, {Key::Num3, 2, 2.0f}, {Key::Num2, 1, 1.0f}};
    for (const auto& k : keys) {
        const int clicks = CountSounds("MenuClick");
        PressKey(k.key);
        EXPECT_EQ(OnToggle(), k.toggle) << static_cast<int>(k.key);
        EXPECT_EQ(ui->BattlePace(), k.pace) << static_cast<int>(k.key);
        EXPECT_EQ(CountSounds("MenuClick"), clicks + 1) << static_cast<int>(k.key);
    }
    // A tap on a toggle chooses it; a tap on the one that is on keeps it on.
    Tap(Toggles()[2]->gameObject());
    EXPECT_EQ(OnToggle(), 2);
    Tap(Toggles()[2]->gameObject());
    EXPECT_EQ(OnToggle(), 2);
    EXPECT_EQ(ui->BattlePace(), 2.0f);

    // Space presses the pause button: the pause runs at 1x and 1-4 choose nothing there.
    const int clicks = CountSounds("MenuClick");
    PressKey(Key::Space);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Pause_Gui);
    EXPECT_EQ(CountSounds("MenuClick"), clicks + 1);
    EXPECT_EQ(ui->BattlePace(), 1.0f);
    EXPECT_EQ(BattleFramesIn(10), 0u);
    PressKey(Key::Num4);
    EXPECT_EQ(OnToggle(), 2);
    // Space again presses the resume button: the chosen pace is back.
    PressKey(Key::Space);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
    EXPECT_EQ(CountSounds("MenuClick"), clicks + 2);
    EXPECT_EQ(BattleFramesIn(10), 20u);
}

TEST_F(BattlePace, EveryBattleStartsAtOnce) {
    StartFromSetUp();
    PressKey(Key::Num4);
    ui->MainMenu();
    EXPECT_EQ(ui->BattlePace(), 1.0f);
    StartFromSetUp();
    EXPECT_EQ(ui->battlePace, 1.0f);
    EXPECT_EQ(OnToggle(), 1);
    EXPECT_EQ(BattleFramesIn(10), 10u);
}

TEST_F(BattlePace, WithTheStorePictureToolAtWorkSpaceDoesNotPause) {
    StartFromSetUp();
    GameObject& go = world().CreateObject("ScreenShots");
    go.SetActive(false);
    ScreenShotsManager& tool = go.AddComponent<ScreenShotsManager>();
    tool.desktopFolder = ::testing::TempDir();
    tool.render = [](int, int, bool, const std::string&, std::string&) { return true; };
    go.SetActive(true);
    PressKey(Key::Space);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Game_Gui);
    EXPECT_EQ(tool.written.size(), 1u);
    tool.SetEnabled(false);
    PressKey(Key::Space);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Pause_Gui);
}

}  // namespace
}  // namespace rf::test
